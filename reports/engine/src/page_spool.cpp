/*
 * Keeps pages end to end as one run of bytes, in a temporary file or, where none can be opened, in
 * memory. The recorded sizes mark where each page ends, so pages can be read back singly or copied
 * out whole; copying empties the spool, even when it fails.
 */
#include <quillon/page_spool.h>

#include <QIODevice>

namespace quillon {

void PageSpool::add(const QByteArray& bytes)
{
    if (!file_ && !tried_) {
        tried_ = true;
        file_ = std::make_unique<QTemporaryFile>(folder_ + QStringLiteral("/.spool-XXXXXX"));
        if (!file_->open())
            file_.reset();
    }
    if (file_)
        failed_ = file_->write(bytes) != bytes.size() || failed_;
    else
        memory_ += bytes;
    sizes_.push_back(bytes.size());
}

bool PageSpool::forEachPage(const std::function<void(const QByteArray&)>& page)
{
    if (failed_)
        return false;
    if (file_ && !(file_->flush() && file_->seek(0)))
        return false;
    qsizetype at = 0;
    for (const qsizetype size : sizes_) {
        const QByteArray bytes = file_ ? file_->read(size) : memory_.mid(at, size);
        if (bytes.size() != size)
            return false;
        at += size;
        page(bytes);
    }
    // Back to the end, where the next add must write.
    return !file_ || file_->seek(file_->size());
}

bool PageSpool::copyTo(QIODevice& out)
{
    bool ok = !failed_;
    if (file_) {
        ok = ok && file_->flush() && file_->seek(0);
        QByteArray chunk;
        while (ok && !(chunk = file_->read(1 << 20)).isEmpty())
            ok = out.write(chunk) == chunk.size();
        file_.reset();
    }
    ok = ok && out.write(memory_) == memory_.size();
    memory_.clear();
    sizes_.clear();
    tried_ = failed_ = false;
    return ok;
}

}  // namespace quillon
