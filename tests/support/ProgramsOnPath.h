#pragma once

#include "support/TempFolder.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

namespace glyphscope::testing {

// PATH pointed at a fresh folder for as long as this lives, so that a test decides which
// outside programs exist (none at first) whatever the machine has installed.
class ProgramsOnPath {
public:
    ProgramsOnPath() : saved_(qgetenv("PATH")) { qputenv("PATH", folder_.path().toUtf8()); }
    ~ProgramsOnPath() { qputenv("PATH", saved_); }
    ProgramsOnPath(const ProgramsOnPath&) = delete;
    ProgramsOnPath& operator=(const ProgramsOnPath&) = delete;

    // A program of that name on PATH: a shell script of that body.
    void add(const std::string& name, const std::string& body) {
        const std::filesystem::path program = folder_.path().toStdString() + "/" + name;
        writeFile(program, "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

private:
    QByteArray saved_;
    QTemporaryDir folder_;
};

} // namespace glyphscope::testing
