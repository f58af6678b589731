#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace glyphscope {

// Keeps the program to one running instance per user and data folder. The first instance
// listens on a local socket; a later start hands it its command line and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket name for this user and data folder, so that instances with another data
    // folder (tests, other accounts) do not meet.
    static QString serverName();

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when a running instance took the arguments: this process should end.
    bool handOffToRunningInstance(const QStringList& arguments);
    // Becomes the running instance; false when the socket cannot be created.
    bool listen();

signals:
    // A later start handed over its command line (which the program ignores).
    void secondStart(const QStringList& arguments);

private:
    void readHandOff();

    QLocalServer* server_ = nullptr;
};

} // namespace glyphscope
