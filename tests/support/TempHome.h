#pragma once

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <vector>

namespace glyphscope::testing {

// Points the data, config, temporary and cache folders (XDG_DATA_HOME, XDG_CONFIG_HOME, TMPDIR,
// XDG_CACHE_HOME) at a fresh temporary folder for as long as it lives, so a test never touches the
// user's files.
class TempHome {
public:
    TempHome() {
        for (const char* name : kVariables)
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                             : std::nullopt);
        qputenv("XDG_DATA_HOME", (dir_.path() + "/data").toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
        qputenv("TMPDIR", (dir_.path() + "/tmp").toUtf8());
        qputenv("XDG_CACHE_HOME", (dir_.path() + "/cache").toUtf8());
        QDir().mkpath(dir_.path() + "/tmp");
        // Qt reads XDG_CONFIG_HOME for its own settings once a program: told anew each time,
        // its file dialogs' settings stay inside this folder too.
        setQtSettingsFolder(dir_.path() + "/config");
    }
    ~TempHome() {
        // The file dialogs keep their last folder in Qt's own settings, which Qt writes when the
        // program ends: written now, they go with the folder instead of making it anew then.
        QSettings(QSettings::UserScope, "QtProject").sync();
        // A variable that was not set is unset again: set empty, TMPDIR would make the standard
        // library's temporary folder "" for the rest of the test program.
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i])
                qputenv(kVariables[i], *saved_[i]);
            else
                qunsetenv(kVariables[i]);
        }
        setQtSettingsFolder(saved_[1] && !saved_[1]->isEmpty() ? QString::fromUtf8(*saved_[1])
                                                               : QDir::homePath() + "/.config");
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }

private:
    static void setQtSettingsFolder(const QString& folder) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }

    static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "TMPDIR",
                                                 "XDG_CACHE_HOME"};
    QTemporaryDir dir_;
    std::vector<std::optional<QByteArray>> saved_;
};

} // namespace glyphscope::testing
