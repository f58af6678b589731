#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace glyphscope {

// Keeps the program to one running instance per user and data folder. The first instance
// listens on a local socket; a later start hands it the pictures of its command line and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket name for this user and data folder, so that instances with another data
    // folder (tests, other accounts) do not meet.
    static QString serverName();

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when a running instance took the pictures: this process should end.
    bool handOffToRunningInstance(const QStringList& pictures);
    // Becomes the running instance; false when the socket cannot be created.
    bool listen();

signals:
    // A later start handed over the pictures of its command line (absolute paths).
    void secondStart(const QStringList& pictures);

private:
    void readHandOff();

    QLocalServer* server_ = nullptr;
};

} // namespace glyphscope
