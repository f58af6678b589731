#include "app/SampleTextStore.h"

#include "platform/Paths.h"

#include <QSettings>

namespace glyphscope::SampleTextStore {

namespace {

const QString kKey = QStringLiteral("Sampletext");

QString storePath() {
    return QString::fromStdString(paths::sampleTextStore().string());
}

} // namespace

QString read() {
    const QSettings store(storePath(), QSettings::IniFormat);
    const QString text = store.status() == QSettings::NoError ? store.value(kKey).toString() : "";
    return text.isEmpty() ? kDefaultText : text;
}

void write(const QString& text) {
    QSettings store(storePath(), QSettings::IniFormat);
    store.setValue(kKey, text);
    store.sync();
}

} // namespace glyphscope::SampleTextStore
