#pragma once

#include <QByteArray>
#include <QException>
#include <QString>

#include <utility>

namespace vellumo {

// A failure carried by a future: `message()` says in words what went wrong.
// Each service names its own type by a tag (`using StoreError =
// TaggedError<StoreErrorTag>`), so that `future.onFailed(context, [](const
// StoreError &error) { ... })` catches that service's failures only.
template <typename Tag> class TaggedError final : public QException {
public:
    explicit TaggedError(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

    void raise() const override { throw *this; }
    TaggedError *clone() const override { return new TaggedError(*this); }

private:
    QString m_message;
    QByteArray m_what;
};

} // namespace vellumo
