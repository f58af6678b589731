#include "app/SampleTextStore.h"

#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <QSettings>

namespace glyphscope::SampleTextStore {

namespace {

const QString kKey = QStringLiteral("Sampletext");

QString storePath() {
    return QString::fromStdString(paths::sampleTextStore().string());
}

// QSettings would open whatever has the store's name: a FIFO there would hold the window for
// good. Only a regular file, or none yet, is read and written.
bool storeUsable() {
    std::error_code error;
    const std::filesystem::path path = paths::sampleTextStore();
    return !std::filesystem::exists(std::filesystem::symlink_status(path, error)) ||
           isRegularFile(path);
}

} // namespace

QString read() {
    if (!storeUsable())
        return kDefaultText;
    const QSettings store(storePath(), QSettings::IniFormat);
    const QString text = store.status() == QSettings::NoError ? store.value(kKey).toString() : "";
    return text.isEmpty() ? kDefaultText : text;
}

void write(const QString& text) {
    if (!storeUsable())
        return;
    QSettings store(storePath(), QSettings::IniFormat);
    store.setValue(kKey, text);
    store.sync();
}

} // namespace glyphscope::SampleTextStore
