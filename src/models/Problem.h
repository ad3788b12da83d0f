#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// How the readers, the import, the export and the checks say "a value, or why
// not". A future keeps its own channel: it fails with its service's
// TaggedError (services/TaggedError.h), which `onFailed` catches by type.

namespace vellumo {

// What went wrong, in words a user can act on, and where.
struct Problem {
    enum class Severity { error, warning };

    // Where a problem sits; either part may be unknown.
    struct Where {
        QString file;  // as the user knows it: "projects.json"
        QString place; // inside the file: "[0].scenes[2].text", "line 3, column 5"
    };

    QString what;
    Where where;
    Severity severity = Severity::error;

    // The one line the window and the command line show:
    // projects.json: "weight" must be an integer at [0].scenes[2].text
    QString text() const;
};

// A value, or the error that stopped it. Warnings may come with a value; an
// error never does.
template <typename T> class Result {
public:
    // Neither is explicit, so that a function returns its value or its
    // problem as it is. `error` must have Severity::error.
    Result(T value, QList<Problem> warnings = {}) : m_value(std::move(value)), m_problems(std::move(warnings))
    {}
    Result(Problem error) : m_problems{std::move(error)} {}

    explicit operator bool() const { return m_value.has_value(); }

    // Only when there is one.
    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return *std::move(m_value); }
    T valueOr(T fallback) const { return m_value.value_or(std::move(fallback)); }

    const QList<Problem> &problems() const { return m_problems; }

    // The first error's text; empty when there is a value.
    QString errorText() const
    {
        for (const Problem &problem : m_problems) {
            if (problem.severity == Problem::Severity::error)
                return problem.text();
        }
        return {};
    }

    // Names the file the problems sit in, for a reader that was handed bytes.
    Result &inFile(const QString &file)
    {
        for (Problem &problem : m_problems)
            problem.where.file = file;
        return *this;
    }

private:
    std::optional<T> m_value;
    QList<Problem> m_problems;
};

} // namespace vellumo
