#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <vector>

namespace glyphscope::testing {

// Points the data, config and temporary folders (XDG_DATA_HOME, XDG_CONFIG_HOME, TMPDIR) at a
// fresh temporary folder for as long as it lives, so a test never touches the user's files.
class TempHome {
public:
    TempHome() {
        for (const char* name : kVariables)
            saved_.push_back(qgetenv(name));
        qputenv("XDG_DATA_HOME", (dir_.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
        qputenv("TMPDIR", (dir_.path() + "/tmp").toUtf8());
        QDir().mkpath(dir_.path() + "/tmp");
    }
    ~TempHome() {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            qputenv(kVariables[i], saved_[i]);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }

private:
    static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR"};
    QTemporaryDir dir_;
    std::vector<QByteArray> saved_;
};

} // namespace glyphscope::testing
