// SPDX-License-Identifier: MIT
#ifndef BENCH_STALLMETER_H
#define BENCH_STALLMETER_H

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Measures how long the event loop of the current thread is kept from running: a 1 ms timer
// ticks, and the longest gap between two ticks is the longest stall. Run the loop with a plain
// QEventLoop; QTest's waits sleep between rounds, which would count as stalls.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        connect(&m_ticker, &QTimer::timeout, this, [this]() {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_ticker.start();
    }
    void stop() { m_ticker.stop(); }
    double longestMs() const { return m_longest / 1e6; }

private:
    QTimer m_ticker;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

#endif // BENCH_STALLMETER_H
