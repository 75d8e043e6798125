#pragma once

#include <QEvent>
#include <QObject>

#include <functional>

// Sees every event of one type that reaches an object while this lives, before the
// object handles it: counts them and hands each to `seen`.
class EventWatcher : public QObject
{
public:
    EventWatcher(QObject *watched, QEvent::Type type, std::function<void(QEvent *)> seen = {})
        : m_type(type), m_seen(std::move(seen))
    {
        watched->installEventFilter(this);
    }

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type) {
            ++m_count;
            if (m_seen)
                m_seen(event);
        }
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void(QEvent *)> m_seen;
    int m_count = 0;
};
