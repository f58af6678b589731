// The main window's actions on their own: an action that nothing handles yet is disabled,
// wherever it is shown, and enabled by the rules once a window connects its handler.

#include "gui/workspace/MainActions.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using namespace glyphscope;

class MainActionsTest : public QObject {
    Q_OBJECT

private slots:
    void anActionIsEnabledOnlyOnceSomethingHandlesIt() {
        QWidget owner;
        MainActions actions(&owner);
        QMenu menu;
        QToolButton button;
        for (QAction* action : {actions.refreshdatabase1, actions.acnames, actions.mnsubdirs}) {
            menu.addAction(action); // menus and buttons only pass the click on
            button.addAction(action);
        }
        ActionInputs preview;
        preview.page = 3;
        actions.update(preview);
        QVERIFY(!actions.refreshdatabase1->isEnabled());
        QVERIFY(!actions.acnames->isEnabled());
        QVERIFY(!actions.mnsubdirs->isEnabled());

        QObject::connect(actions.refreshdatabase1, &QAction::triggered, &owner, [] {});
        QObject::connect(actions.acnames, &QAction::triggered, &owner, [] {});
        QObject::connect(actions.mnsubdirs, &QAction::toggled, &owner, [](bool) {});
        actions.update(preview);
        QVERIFY(actions.refreshdatabase1->isEnabled());
        QVERIFY(actions.acnames->isEnabled());
        QVERIFY(actions.mnsubdirs->isEnabled());

        ActionInputs image; // the rules still apply to a handled action
        image.page = 1;
        actions.update(image);
        QVERIFY(!actions.acnames->isEnabled());
    }
};

QTEST_MAIN(MainActionsTest)
#include "MainActionsTest.moc"
