#pragma once
// The ended pages of a file device, waiting for the file's head (known only
// at the end: fonts, colours, the title) so a long report's text is never
// held whole. They wait in an unnamed file of the target's folder, nothing
// left behind if the program stops, or in memory where no such file can be
// made.

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace quillon {

class PageSpool {
public:
    // `folder`: where the file being made goes.
    PageSpool() = default;
    explicit PageSpool(QString folder) : folder_(std::move(folder)) {}
    void setFolder(QString folder) { folder_ = std::move(folder); }

    void add(const QByteArray& bytes);
    // Each page added, in order, for a second pass: the pages stay. False
    // when one could not be kept whole or read back.
    bool forEachPage(const std::function<void(const QByteArray&)>& page);
    // Writes every page added, in order, to `out` and lets them go. False
    // when a page could not be kept whole (a full disk) or not written.
    bool copyTo(QIODevice& out);

private:
    QString folder_;
    std::unique_ptr<QTemporaryFile> file_;
    bool tried_ = false;
    bool failed_ = false;
    QByteArray memory_;
    std::vector<qsizetype> sizes_;  // of the pages added, in order
};

}  // namespace quillon
