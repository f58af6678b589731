// A stored window rectangle is put on today's screens: any integers the settings file holds
// give a place on a screen or none, never an overflow.

#include "app/PlacementOnScreens.h"

#include <QTest>
#include <climits>

using namespace glyphscope;

using Stored = std::array<int, 4>;
Q_DECLARE_METATYPE(Stored)
Q_DECLARE_METATYPE(std::optional<QRect>)

class PlacementOnScreensTest : public QObject {
    Q_OBJECT

private slots:
    void placement_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<std::optional<QRect>>("expected");
        // Two screens side by side, the right one with a panel along its top.
        QTest::newRow("inside the left screen, as it was")
            << Stored{120, 80, 1100, 805} << std::optional(QRect(120, 80, 980, 725));
        QTest::newRow("mostly on the right screen: moved into it")
            << Stored{1800, 500, 2800, 1200} << std::optional(QRect(1920, 324, 1000, 700));
        QTest::newRow("hanging off the bottom: lifted")
            << Stored{100, 900, 1100, 1400} << std::optional(QRect(100, 580, 1000, 500));
        QTest::newRow("larger than any screen: shrunk to the one it overlaps most")
            << Stored{-50, -50, 5000, 3000} << std::optional(QRect(0, 0, 1920, 1080));
        QTest::newRow("smaller than the window can be: grown")
            << Stored{10, 10, 20, 20} << std::optional(QRect(10, 10, 400, 300));
        QTest::newRow("the whole range of integers")
            << Stored{INT_MIN, 0, INT_MAX, 600} << std::optional(QRect(0, 0, 1920, 600));
        QTest::newRow("upside down") << Stored{INT_MAX, 600, INT_MIN, 0} << std::optional<QRect>();
        QTest::newRow("empty") << Stored{100, 100, 100, 500} << std::optional<QRect>();
        QTest::newRow("on no screen") << Stored{-3000, 0, -2000, 500} << std::optional<QRect>();
    }
    void placement() {
        QFETCH(Stored, stored);
        QFETCH(std::optional<QRect>, expected);
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 40, 1280, 984)};
        QCOMPARE(placementOnScreens(stored, screens, QSize(400, 300)), expected);
    }
};

QTEST_MAIN(PlacementOnScreensTest)
#include "PlacementOnScreensTest.moc"
