// A desktop portal that only takes screenshots, for tests on a private session bus: it answers
// each Screenshot request with a picture of known pixels written to a file (argument "grant"),
// or with the user's refusal (argument "refuse").

#include "support/KnownContentWindow.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QDir>
#include <QUrl>

namespace {

// Handles messages sent to the desktop portal path, answering only Screenshot calls.
class Screenshots : public QDBusVirtualObject {
public:
    explicit Screenshots(bool grant) : grant_(grant) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false leaves every other message to the bus's default handling.
        if (message.interface() != "org.freedesktop.portal.Screenshot" ||
            message.member() != "Screenshot")
            return false;
        // Screenshot's second argument is its options map, which holds the caller's handle_token.
        const auto options = qdbus_cast<QVariantMap>(message.arguments().value(1));
        // The request path is built from the caller's unique name without its leading colon and
        // with dots as underscores: ":1.42" becomes "1_42".
        QString sender = message.service().mid(1);
        sender.replace('.', '_');
        const QString handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" +
                               options.value("handle_token").toString();
        // The caller gets the handle in this reply before the Response signal on that path is
        // sent.
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(handle))));

        QVariantMap results;
        // Code 1 is a refusal; only the grant path sets 0 and adds the picture's file URI.
        uint code = 1;
        if (grant_) {
            const QString file = QDir::temp().filePath("glyphscope-portal-stand-in.png");
            glyphscope::testing::knownPattern(64, 48).save(file);
            results.insert("uri", QUrl::fromLocalFile(file).toString());
            code = 0;
        }
        QDBusMessage response =
            QDBusMessage::createSignal(handle, "org.freedesktop.portal.Request", "Response");
        response << code << results;
        connection.send(response);
        return true;
    }

private:
    bool grant_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Screenshots screenshots(app.arguments().value(1) == "grant");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Exits with 1 if the path or the portal's name cannot be claimed, for example when another
    // process already owns the name.
    if (!bus.registerVirtualObject("/org/freedesktop/portal/desktop", &screenshots) ||
        !bus.registerService("org.freedesktop.portal.Desktop"))
        return 1;
    return app.exec();
}
