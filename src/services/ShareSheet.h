#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>

namespace vellumo {

// The system share sheet, offered files to pass on to another program. The
// host supplies the platform's own; tests hand in a fake.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // Shows the sheet with `paths` (PNG images) and `subject`. Finishes once
    // the sheet has been shown; what the user then does is not reported. Fails
    // with an exception whose what() says why when the sheet cannot be shown.
    virtual QFuture<void> share(const QStringList &paths, const QString &subject) = 0;
};

} // namespace vellumo
