/*
 * Serves font faces from two sources: private resources registered by add(), each holding its
 * opened faces and their named instances, and the system's installed list, loaded on first use,
 * whose faces are opened only when asked for and kept by index in installedFaces_. Name lookups go
 * through Impl: private faces match on the faceNameKey of their family or full name, newest
 * resource first, and installed faces through InstalledFonts::facesNamed. The revision count is
 * raised whenever faces are added, removed or closed, so callers holding FaceChoice results can
 * tell that they must look the name up again.
 */
#include "platform/FontRegistry.h"

#include "platform/FaceFactsReader.h"
#include "platform/FaceNameKey.h"
#include "platform/FileSystem.h"
#include "platform/FontRegistryImpl.h"
#include "platform/NamedInstances.h"
#include "platform/PfmMetrics.h"

#include <algorithm>

namespace glyphscope {
namespace {

// The outline file and the metrics file of a spec: "x.pfm|x.PFB" names the metrics first.
struct SpecFiles {
    std::string outline;
    std::string metrics;
};

// Only the first bar splits: "x.pfm|x.PFB" gives outline "x.PFB" and metrics "x.pfm"; without a
// bar the whole spec is the outline and metrics is empty.
SpecFiles filesOf(const std::string& spec) {
    const std::size_t bar = spec.find('|');
    if (bar == std::string::npos)
        return {spec, {}};
    return {spec.substr(bar + 1), spec.substr(0, bar)};
}

std::string describe(const FontRegistry::Impl::Resource& resource,
                     const std::optional<PfmMetrics>& metrics) {
    // Needs at least one face; add calls this only after checking resource.faces is not empty.
    const FaceFacts& first = resource.faces.front().facts;
    if (metrics && !metrics->faceName.empty())
        return metrics->faceName;
    if (first.typeCode == 2) {
        // A raster font: the face name and the point sizes of its strikes, "Name 8,10,12".
        std::vector<int> sizes;
        for (const auto& face : resource.faces) {
            const int points = rasterPointSize(face.face->get());
            // Duplicates are dropped and first-seen order is kept: strikes of 10, 8, 10 points
            // give "Name 10,8".
            if (std::find(sizes.begin(), sizes.end(), points) == sizes.end())
                sizes.push_back(points);
        }
        std::string text = first.familyName;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            text += (i == 0 ? " " : ",") + std::to_string(sizes[i]);
        return text;
    }
    std::string text;
    // Named instances are left out, so a two-face file gives e.g. "A Regular & A Bold".
    for (const auto& face : resource.faces)
        if (!face.namedInstance)
            text += (text.empty() ? "" : " & ") + face.facts.fullName;
    return text;
}

} // namespace

const InstalledFonts& FontRegistry::Impl::installed() {
    if (!installed_) {
        installed_ = InstalledFonts::system();
        // Sized to the installed list so open() can index it with the same installedIndex; every
        // slot starts empty.
        installedFaces_.resize(installed_->faces().size());
    }
    return *installed_;
}

void FontRegistry::Impl::appendPrivate(std::string_view key, std::vector<FaceChoice>& out) {
    // Newest resource first; a face matches on either its family key or its full key.
    // installedIndex 0 is unused for a private choice.
    for (auto resource = resources.rbegin(); resource != resources.rend(); ++resource)
        for (PrivateFace& face : resource->faces)
            if (face.familyKey == key || face.fullKey == key)
                out.push_back({&face.facts, face.face.get(), 0});
}

void FontRegistry::Impl::appendInstalled(std::string_view name, std::vector<FaceChoice>& out) {
    const InstalledFonts& fonts = installed();
    // The name is passed as given, not as a faceNameKey.
    for (std::size_t index : fonts.facesNamed(name))
        out.push_back({&fonts.faces()[index].facts, nullptr, index});
}

std::vector<FaceChoice> FontRegistry::Impl::facesNamed(std::string_view name) {
    std::vector<FaceChoice> faces;
    appendPrivate(faceNameKey(name), faces);
    appendInstalled(name, faces);
    return faces;
}

// Stops at the first tier that finds anything: private faces, then installed ones, then (only with
// fallBack) the family of the default sans face; empty when there is no such default either.
std::vector<FaceChoice> FontRegistry::Impl::renderCandidates(std::string_view name, bool fallBack) {
    std::vector<FaceChoice> faces;
    appendPrivate(faceNameKey(name), faces);
    if (!faces.empty())
        return faces;
    appendInstalled(name, faces);
    if (!faces.empty() || !fallBack)
        return faces;
    const InstalledFonts& fonts = installed();
    if (const auto fallback = fonts.defaultSansFace())
        appendInstalled(fonts.faces()[*fallback].facts.familyName, faces);
    return faces;
}

FontFace* FontRegistry::Impl::open(const FaceChoice& choice) {
    if (choice.privateFace)
        return choice.privateFace;
    const InstalledFonts& fonts = installed();
    // at() throws on an index outside the installed list.
    std::unique_ptr<FontFace>& face = installedFaces_.at(choice.installedIndex);
    if (!face) {
        const InstalledFace& file = fonts.faces()[choice.installedIndex];
        // A failed open leaves the slot empty, so a later call tries again.
        face = FontFace::open(library.get(), file.path, file.index);
    }
    return face.get();
}

void FontRegistry::Impl::closeInstalledFaces() {
    bool closed = false;
    for (std::unique_ptr<FontFace>& face : installedFaces_)
        if (face) {
            face.reset();
            closed = true;
        }
    // Whoever resolved a name to one of them must resolve it again.
    if (closed)
        ++revision;
}

FontRegistry::FontRegistry() : impl_(std::make_unique<Impl>()) {}
FontRegistry::~FontRegistry() = default;

// Returns the number of file faces added, named instances not counted; 0 when the metrics file or
// the outline cannot be read, and then nothing is registered.
int FontRegistry::add(const std::string& spec) {
    const SpecFiles files = filesOf(spec);
    std::optional<PfmMetrics> metrics;
    if (!files.metrics.empty()) {
        metrics = readPfmMetrics(files.metrics);
        if (!metrics)
            return 0;
    }
    Impl::Resource resource{spec, {}, {}, 0};
    int added = 0;
    int instancesLeft = kMaxNamedInstances; // for the whole file, however many faces it holds
    // count starts at 1 so face 0 is opened to learn num_faces, then is capped at
    // kMaxCollectionFaces. A later face that fails to open ends the loop, keeping the faces before
    // it.
    for (long index = 0, count = 1; index < count; ++index) {
        std::unique_ptr<FontFace> face = FontFace::open(impl_->library.get(), files.outline, index);
        if (!face)
            break;
        resource.facesInFile = face->get()->num_faces;
        count = std::min(resource.facesInFile, long(kMaxCollectionFaces));
        // Checked first so that a FIFO or device never reaches FreeType.
        if (!files.metrics.empty() && isRegularFile(files.metrics))
            FT_Attach_File(face->get(), files.metrics.c_str()); // kerning only; may fail
        FaceFacts facts = readFaceFacts(face->get(), metrics ? &*metrics : nullptr);
        facts.isPrivate = true;
        std::vector<OpenedInstance> instances = openNamedInstances(
            impl_->library.get(), files.outline, face->get(), facts, instancesLeft);
        // instancesLeft is one budget shared across all faces of the file.
        instancesLeft -= int(instances.size());
        const std::string familyKey = faceNameKey(facts.familyName);
        std::string fullKey = faceNameKey(facts.fullName);
        resource.faces.push_back(
            {std::move(facts), familyKey, std::move(fullKey), std::move(face)});
        ++added;
        for (OpenedInstance& instance : instances) {
            fullKey = faceNameKey(instance.facts.fullName);
            // Each face's instances are stored right after it, flagged true; namedInstanceNames
            // relies on that order.
            resource.faces.push_back({std::move(instance.facts), familyKey, std::move(fullKey),
                                      std::move(instance.face), true});
        }
    }
    if (resource.faces.empty())
        return 0;
    resource.description = describe(resource, metrics);
    impl_->resources.push_back(std::move(resource));
    ++impl_->revision;
    return added;
}

bool FontRegistry::remove(const std::string& spec) {
    auto& resources = impl_->resources;
    const auto found = std::find_if(resources.rbegin(), resources.rend(),
                                    [&](const Impl::Resource& r) { return r.spec == spec; });
    if (found == resources.rend())
        return false;
    // next(found).base() is the forward iterator to the same element; only the newest resource
    // with that spec goes, older ones with the same spec stay.
    resources.erase(std::next(found).base());
    ++impl_->revision;
    return true;
}

std::string FontRegistry::resourceDescription(const std::string& spec) const {
    const auto& resources = impl_->resources;
    const auto found = std::find_if(resources.rbegin(), resources.rend(),
                                    [&](const Impl::Resource& r) { return r.spec == spec; });
    // Newest resource with the spec wins, as in remove.
    return found == resources.rend() ? std::string() : found->description;
}

long FontRegistry::facesInFile(const std::string& spec) const {
    const auto& resources = impl_->resources;
    const auto found = std::find_if(resources.rbegin(), resources.rend(),
                                    [&](const Impl::Resource& r) { return r.spec == spec; });
    return found == resources.rend() ? 0 : found->facesInFile;
}

std::vector<std::string> FontRegistry::namedInstanceNames(const std::string& spec) const {
    const auto& resources = impl_->resources;
    const auto found = std::find_if(resources.rbegin(), resources.rend(),
                                    [&](const Impl::Resource& r) { return r.spec == spec; });
    std::vector<std::string> names;
    if (found == resources.rend())
        return names;
    // The first face's instances follow it, up to the next face of the file.
    for (std::size_t i = 1; i < found->faces.size() && found->faces[i].namedInstance; ++i)
        names.push_back(cutToFaceNameLength(found->faces[i].facts.fullName));
    return names;
}

std::string FontRegistry::familyNameOfFile(const std::string& path) const {
    // The face is opened for this call only and closed on return; empty when it cannot be opened.
    const std::unique_ptr<FontFace> face = FontFace::open(impl_->library.get(), path, 0);
    return face ? readFaceFacts(face->get()).familyName : std::string();
}

std::vector<FaceFacts> FontRegistry::enumerate(std::string_view name) const {
    std::vector<FaceFacts> facts;
    for (const FaceChoice& choice : impl_->facesNamed(name))
        facts.push_back(*choice.facts);
    return facts;
}

std::vector<FaceFacts> FontRegistry::drawnFaces(std::string_view name) const {
    std::vector<FaceFacts> facts;
    // Without fallback: a name no face has gives an empty list.
    for (const FaceChoice& choice : impl_->renderCandidates(name, false))
        facts.push_back(*choice.facts);
    return facts;
}

std::optional<FaceFacts> FontRegistry::firstFace(std::string_view name) const {
    // The private faces come first; the installed list is only read when none has the name.
    const std::vector<FaceChoice> faces = impl_->renderCandidates(name, false);
    if (faces.empty())
        return std::nullopt;
    return *faces.front().facts;
}

void FontRegistry::closeInstalledFaces() {
    impl_->closeInstalledFaces();
}

std::vector<std::string> FontRegistry::installedFamilies() const {
    return impl_->installed().families();
}

std::string FontRegistry::installedFile(std::string_view name) const {
    const InstalledFonts& fonts = impl_->installed();
    const std::vector<std::size_t>& faces = fonts.facesNamed(name);
    // The path of the first installed match; empty when none matches.
    return faces.empty() ? std::string() : fonts.faces()[faces.front()].path;
}

bool FontRegistry::installedHasNamedInstances(std::string_view name) const {
    const InstalledFonts& fonts = impl_->installed();
    const std::vector<std::size_t>& faces = fonts.facesNamed(name);
    return !faces.empty() && fonts.faces()[faces.front()].namedInstances;
}

} // namespace glyphscope
