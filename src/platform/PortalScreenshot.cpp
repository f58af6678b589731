/*
 * Takes a screenshot through the desktop portal over the session D-Bus. portalScreenshot first
 * subscribes to the Response signal at the request path derived from the connection's unique name
 * and a fresh token. It then calls Screenshot and runs a local event loop until PortalResponse
 * records the answer or the timer quits the loop. The file the portal returns as a URI is read
 * with QImageReader and copied into DecodedImage pixels by toDecoded.
 */
#include "platform/PortalScreenshot.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace glyphscope::screen {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Receives the one Response signal of a portal request.
class PortalResponse : public QObject {
    Q_OBJECT
public:
    QEventLoop loop;
    bool answered = false;
    // The code starts non-zero, so only a received Response carrying 0 counts as success.
    uint code = 2;
    QVariantMap results;

public slots:
    // Connected by its signature string. It records the answer and ends the wait in
    // portalScreenshot.
    void response(uint responseCode, const QVariantMap& values) {
        answered = true;
        code = responseCode;
        results = values;
        loop.quit();
    }
};

// Converts to RGB32, then copies each scanline separately, because Qt rows may carry padding
// beyond width pixels.
DecodedImage toDecoded(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    DecodedImage pixels{rgb.width(), rgb.height(), {}};
    pixels.argb.reserve(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    for (int row = 0; row < rgb.height(); ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(row));
        pixels.argb.insert(pixels.argb.end(), line, line + rgb.width());
    }
    return pixels;
}

} // namespace

// The portal counts as available when it is running or when the bus can start it on demand.
bool portalAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    return bus.interface()->isServiceRegistered(kService).value() ||
           bus.interface()->activatableServiceNames().value().contains(kService);
}

PortalPicture portalScreenshot(int timeoutMs) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return {std::nullopt, "There is no session bus to reach the desktop portal."};

    // The portal answers on a request object whose path it derives from our bus name and a
    // token of ours; listen there before asking, so that no answer is missed.
    static int requests = 0;
    // The static counter gives every request in this process its own token, and so its own request
    // path.
    const QString token = QStringLiteral("glyphscope%1").arg(++requests);
    // The unique name without its leading colon, with dots replaced; ":1.42" becomes "1_42",
    // giving the path ".../request/1_42/glyphscope1".
    QString sender = bus.baseService().mid(1);
    sender.replace('.', '_');
    const QString requestPath = kPath + "/request/" + sender + "/" + token;
    PortalResponse response;
    bus.connect(kService, requestPath, "org.freedesktop.portal.Request", "Response", &response,
                SLOT(response(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, "org.freedesktop.portal.Screenshot", "Screenshot");
    QVariantMap options{{"handle_token", token}, {"interactive", false}, {"modal", true}};
    // An empty parent-window identifier, followed by the options.
    call << QString() << options;
    // The 10-second limit covers only the method call. The picture itself arrives later through
    // Response.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        bus.disconnect(kService, requestPath, "org.freedesktop.portal.Request", "Response",
                       &response, SLOT(response(uint, QVariantMap)));
        return {std::nullopt,
                "The desktop portal refused the screenshot: " + reply.errorMessage().toStdString()};
    }
    // The loop runs only when no Response has been recorded yet, and it never runs longer than
    // timeoutMs.
    if (!response.answered) {
        QTimer::singleShot(timeoutMs, &response.loop, &QEventLoop::quit);
        response.loop.exec();
    }
    // Disconnects before response leaves scope, so a late signal cannot reach a destroyed object.
    bus.disconnect(kService, requestPath, "org.freedesktop.portal.Request", "Response", &response,
                   SLOT(response(uint, QVariantMap)));
    if (!response.answered)
        return {std::nullopt, "The desktop portal did not answer."};
    if (response.code != 0)
        return {std::nullopt, "The screenshot was refused or cancelled."};

    const QUrl uri(response.results.value("uri").toString());
    const QFileInfo file(uri.toLocalFile());
    // A missing, non-file or non-local URI yields no picture.
    if (!uri.isLocalFile() || !file.isFile())
        return {std::nullopt, "The desktop portal gave no picture file."};
    QImageReader reader(file.absoluteFilePath());
    const QImage image = reader.read();
    if (image.isNull())
        return {std::nullopt,
                "The portal's picture cannot be read: " + reader.errorString().toStdString()};
    return {toDecoded(image), {}};
}

} // namespace glyphscope::screen

#include "PortalScreenshot.moc"
