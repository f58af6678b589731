#pragma once

#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace glyphscope {

// A panel that folds away under its caption bar. Only one roll-out panel of a window is open
// at a time: expanding one collapses every other. Panels start collapsed.
class RollOutPanel : public QWidget {
    Q_OBJECT
public:
    RollOutPanel(const QString& caption, const QString& hint, QWidget* parent = nullptr);

    QVBoxLayout* content() const { return contentLayout_; }
    bool isCollapsed() const;
    void setCollapsed(bool collapsed);

    // Collapses every roll-out panel inside the window of widget.
    static void collapseAll(QWidget* widget);

private:
    QToolButton* header_;
    QWidget* body_;
    QVBoxLayout* contentLayout_;
};

} // namespace glyphscope
