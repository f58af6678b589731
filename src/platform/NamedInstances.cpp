#include "platform/NamedInstances.h"

#include "platform/FaceNames.h"

#include <algorithm>

#include FT_MULTIPLE_MASTERS_H

namespace glyphscope {
namespace {

// The variation axes and named instances of a face, released with it.
class Variations {
public:
    Variations(FT_Library library, FT_Face face) : library_(library) {
        if (FT_Get_MM_Var(face, &var_) != 0)
            var_ = nullptr;
    }
    ~Variations() {
        if (var_)
            FT_Done_MM_Var(library_, var_);
    }
    Variations(const Variations&) = delete;
    Variations& operator=(const Variations&) = delete;

    const FT_MM_Var* get() const { return var_; }

private:
    FT_Library library_;
    FT_MM_Var* var_ = nullptr;
};

// The instance's "wght" coordinate as a weight class; fallback without a weight axis.
int weightOf(const FT_MM_Var& var, const FT_Var_Named_Style& instance, int fallback) {
    for (FT_UInt axis = 0; axis < var.num_axis; ++axis)
        if (var.axis[axis].tag == FT_MAKE_TAG('w', 'g', 'h', 't'))
            return std::clamp(int((instance.coords[axis] + 0x8000) >> 16), 1, 1000);
    return fallback;
}

// Whether the instance lies at every axis's default: the face itself draws that one.
bool atDefault(const FT_MM_Var& var, const FT_Var_Named_Style& instance) {
    for (FT_UInt axis = 0; axis < var.num_axis; ++axis)
        if (instance.coords[axis] != var.axis[axis].def)
            return false;
    return true;
}

} // namespace

std::vector<OpenedInstance> openNamedInstances(FT_Library library, const std::string& path,
                                               FT_Face face, const FaceFacts& defaultFacts,
                                               int limit) {
    std::vector<OpenedInstance> instances;
    if (!FT_HAS_MULTIPLE_MASTERS(face) || limit <= 0)
        return instances;
    const Variations variations(library, face);
    if (!variations.get())
        return instances;
    const FT_MM_Var& var = *variations.get();
    // A file can claim thousands of instances, and each one opened holds memory: no more are
    // tried than can be taken (the default one is passed over).
    const long tried = std::min(long(var.num_namedstyles), long(limit) + 1);
    const long faceIndex = face->face_index & 0xFFFF;
    for (long instance = 1; instance <= tried && long(instances.size()) < limit; ++instance) {
        const FT_Var_Named_Style& named = var.namedstyle[instance - 1];
        if (atDefault(var, named))
            continue;
        std::unique_ptr<FontFace> opened =
            FontFace::open(library, path, (instance << 16) | faceIndex);
        if (!opened)
            continue;
        // The subfamily name the instance gives, else FreeType's name for it.
        std::string style = sfntName(face, static_cast<NameId>(named.strid));
        if (style.empty() && opened->get()->style_name)
            style = opened->get()->style_name;
        if (style.empty())
            continue;
        FaceFacts facts = defaultFacts;
        facts.styleName = std::move(style);
        facts.fullName = facts.familyName + " " + facts.styleName;
        facts.weight = weightOf(var, named, facts.weight);
        facts.bold = facts.weight >= 700;
        instances.push_back({std::move(opened), std::move(facts)});
    }
    return instances;
}

} // namespace glyphscope
