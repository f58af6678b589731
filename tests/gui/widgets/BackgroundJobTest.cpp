// The window's runner of engine work: what the work reports reaches the interface thread in
// the order it was sent, a stop ends the work without calling it a failure, a failure says
// why, and a job destroyed while its work waits for an answer neither hangs nor crashes.

#include "gui/widgets/BackgroundJob.h"

#include "platform/Error.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <chrono>
#include <thread>
#include <vector>

using namespace glyphscope;

// Each private slot is one case; QTest runs them in turn on the interface thread, and each builds
// its own job.
class BackgroundJobTest : public QObject {
    Q_OBJECT

private slots:
    void resultsAndSignalsArriveInOrderOnTheInterfaceThread() {
        BackgroundJob job;
        std::vector<int> results;
        QStringList texts;
        QThread* interfaceThread = QThread::currentThread();
        bool everyResultOnInterfaceThread = true;
        // The handler appends the text with the number of results delivered when it arrived, so
        // the list shows where each text fell among the results.
        connect(&job, &BackgroundJob::textReported, this, [&](const QString& text) {
            texts << text + "@" + QString::number(results.size());
        });
        QSignalSpy finished(&job, &BackgroundJob::finished);
        QSignalSpy failed(&job, &BackgroundJob::failed);
        // The work runs off the interface thread: it reports text at i = 0, 50, 100 and 150, and
        // hands each result to deliver, whose closure runs later on the interface thread.
        job.start([&](JobControl& control) {
            for (int i = 0; i < 200; ++i) {
                if (i % 50 == 0)
                    control.progressText("at " + std::to_string(i));
                // i is captured by value because the loop moves on before the closure runs;
                // results and the flag are touched only inside the delivered closure.
                job.deliver([&, i] {
                    // Using &= keeps the flag false once any closure has run on another thread.
                    everyResultOnInterfaceThread &= QThread::currentThread() == interfaceThread;
                    results.push_back(i);
                });
            }
        });
        // The job counts as running straight after start, before any event is handled.
        QVERIFY(job.running());
        // The wait spins the event loop for up to 5000 ms, and the delivered closures and texts
        // run inside it.
        QVERIFY(finished.wait(5000));
        QVERIFY(!job.running());
        QCOMPARE(failed.count(), 0);
        // The finished argument is false when the work ended without a stop.
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(int(results.size()), 200);
        for (int i = 0; i < 200; ++i)
            QCOMPARE(results[std::size_t(i)], i);
        QVERIFY(everyResultOnInterfaceThread);
        // Each text came before the results delivered after it.
        QCOMPARE(texts, QStringList({"at 0@0", "at 50@50", "at 100@100", "at 150@150"}));
    }

    void positionsAreCoalescedToTheLatest() {
        BackgroundJob job;
        QSignalSpy positions(&job, &BackgroundJob::positionReported);
        QSignalSpy finished(&job, &BackgroundJob::finished);
        job.start([](JobControl& control) {
            // The range is given before any position, and then 100000 positions follow in a tight
            // loop.
            control.progressRange(100000);
            for (int i = 1; i <= 100000; ++i)
                control.progressPosition(i);
        });
        QVERIFY(finished.wait(5000));
        // There is at least one position, but fewer than 100000, so positions were dropped; the
        // last one still carries the final value.
        QVERIFY(positions.count() >= 1);
        QVERIFY(positions.count() < 100000);
        QCOMPARE(positions.last().at(0).toLongLong(), 100000LL);
    }

    void aStopEndsTheWorkAndIsNoFailure() {
        BackgroundJob job;
        QSignalSpy finished(&job, &BackgroundJob::finished);
        QSignalSpy failed(&job, &BackgroundJob::failed);
        // The counter is atomic because the work increments it while the test thread reads it.
        std::atomic<int> steps = 0;
        job.start([&](JobControl& control) {
            while (!control.stopRequested()) {
                ++steps;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            throw OperationAborted(); // unwinding on a stop is not a failure either
        });
        // Waiting for a step makes the stop arrive while the loop runs, not before the work
        // starts.
        QTRY_VERIFY(steps > 0);
        job.requestStop();
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(failed.count(), 0);
    }

    // A stop asked for with the start is seen at the work's first step, however short the work.
    void aStopGivenWithTheStartIsSeenAtTheFirstStep() {
        // Each of the 20 rounds uses a fresh job, so the one-read work races its own start 20
        // times.
        for (int round = 0; round < 20; ++round) {
            BackgroundJob job;
            QSignalSpy finished(&job, &BackgroundJob::finished);
            bool seenAtFirst = false;
            // Passing true as the second argument asks for the stop together with the start.
            job.start([&](JobControl& control) { seenAtFirst = control.stopRequested(); }, true);
            QVERIFY(finished.wait(5000));
            QVERIFY(seenAtFirst);
            // The work returned normally, yet finished reports true because a stop was asked for.
            QCOMPARE(finished.at(0).at(0).toBool(), true);
        }
    }

    void aStopTakenBackWhileTheWorkAsksLetsItGoOn() {
        BackgroundJob job;
        // The confirmer runs on the interface thread, withdraws the pending stop, then answers
        // yes.
        job.setConfirmer([&](const QString&) {
            job.withdrawStop();
            return true;
        });
        QSignalSpy finished(&job, &BackgroundJob::finished);
        // The flag starts true, so the check passes only if confirm returned true and the stop was
        // then no longer seen.
        std::atomic<bool> stoppedAfterAnswer = true;
        job.start([&](JobControl& control) {
            while (!control.stopRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (control.confirm("Go on?"))
                stoppedAfterAnswer = control.stopRequested();
        });
        job.requestStop();
        QVERIFY(finished.wait(5000));
        QVERIFY(!stoppedAfterAnswer);
        // Once the stop is withdrawn, the end is reported as not stopped.
        QCOMPARE(finished.at(0).at(0).toBool(), false);
    }

    void aFailureSaysWhyAndStillFinishes() {
        BackgroundJob job;
        QSignalSpy finished(&job, &BackgroundJob::finished);
        QSignalSpy failed(&job, &BackgroundJob::failed);
        // The Error's message becomes the argument of failed.
        job.start([](JobControl&) { throw Error(ErrorKind::Io, "disk full"); });
        QVERIFY(finished.wait(5000));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QString("disk full"));
        // The job can run again once finished.
        job.start([](JobControl&) {});
        QVERIFY(finished.wait(5000));
        QCOMPARE(failed.count(), 1);
    }

    // The confirmer answers true only for "Go on?" asked on the interface thread, so the answers
    // {true, false} show both the thread and that each answer reaches the work.
    void questionsAreAnsweredOnTheInterfaceThread() {
        BackgroundJob job;
        QThread* interfaceThread = QThread::currentThread();
        QStringList asked;
        job.setConfirmer([&](const QString& question) {
            asked << question;
            return QThread::currentThread() == interfaceThread && question == "Go on?";
        });
        QSignalSpy finished(&job, &BackgroundJob::finished);
        std::vector<bool> answers;
        job.start([&](JobControl& control) {
            answers.push_back(control.confirm("Go on?"));
            answers.push_back(control.confirm("Stop?"));
        });
        QVERIFY(finished.wait(5000));
        QCOMPARE(asked, QStringList({"Go on?", "Stop?"}));
        QCOMPARE(answers, std::vector<bool>({true, false}));
    }

    void destroyingTheJobWhileItWaitsForAnAnswerAnswersNo() {
        std::atomic<bool> asking = false;
        // A value of -1 means confirm has not returned; 0 means it returned false even though this
        // confirmer would say true.
        std::atomic<int> answer = -1;
        {
            BackgroundJob job;
            job.setConfirmer([](const QString&) { return true; });
            job.start([&](JobControl& control) {
                asking = true;
                answer = control.confirm("Go on?") ? 1 : 0;
            });
            // The question is never handled: this thread does not return to its event loop
            // before the job is destroyed.
            while (!asking)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // This read comes after the job's destructor, which must have let confirm return false.
        QCOMPARE(answer.load(), 0);
    }
};

// QTEST_MAIN creates the application object and runs every private slot.
QTEST_MAIN(BackgroundJobTest)
#include "BackgroundJobTest.moc"
