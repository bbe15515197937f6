/*
 * Keeps an ordered list whose items are reached by position from 1 or by a key that ignores letter
 * case. Slot i of items_ and of keys_ describe the same item, so both are always changed together.
 * A keyed item also has an entry in index_ under its folded key; an item without a key has an
 * empty string in keys_ and no entry there.
 */
#pragma once
// Template bodies of RptCollection (included by rpt_model.h).

#include <dao/text.h>
#include <dao/error.h>

#include <algorithm>
#include <cctype>

namespace quillon {

template <class T>
std::string RptCollection<T>::fold(const std::string& key)
{
    return dao::upper(key);
}

template <class T>
typename RptCollection<T>::Ptr RptCollection<T>::Item(long index) const
{
    // With three items, 3 reads items_[2], while 0 and 4 throw.
    if (index < 1 || index > Count())
        throw dao::Error(collerr::InvalidArgument, "Collection", "Invalid procedure call or argument");
    return items_[static_cast<std::size_t>(index - 1)];
}

template <class T>
typename RptCollection<T>::Ptr RptCollection<T>::Item(const std::string& key) const
{
    Ptr p = Find(key);
    if (!p)
        throw dao::Error(collerr::InvalidArgument, "Collection", "Invalid procedure call or argument");
    return p;
}

template <class T>
typename RptCollection<T>::Ptr RptCollection<T>::Find(const std::string& key) const
{
    // An empty key never names an unkeyed item; Item turns this nullptr into an error.
    if (key.empty())
        return nullptr;
    auto it = index_.find(fold(key));
    return it == index_.end() ? nullptr : it->second;
}

template <class T>
void RptCollection<T>::Remove(long index)
{
    if (index < 1 || index > Count())
        throw dao::Error(collerr::InvalidArgument, "Collection", "Invalid procedure call or argument");
    auto i = static_cast<std::size_t>(index - 1);
    // Must come before the erase from keys_, which would put the next item's key in slot i.
    if (!keys_[i].empty())
        index_.erase(keys_[i]);
    items_.erase(items_.begin() + static_cast<long>(i));
    keys_.erase(keys_.begin() + static_cast<long>(i));
}

template <class T>
void RptCollection<T>::Remove(const std::string& key)
{
    std::string k = fold(key);
    // index_ gives the item but not its position, so the key is searched for in order.
    auto it = std::find(keys_.begin(), keys_.end(), k);
    // Without the empty test, an empty k would match the first unkeyed item.
    if (k.empty() || it == keys_.end())
        throw dao::Error(collerr::InvalidArgument, "Collection", "Invalid procedure call or argument");
    Remove(static_cast<long>(it - keys_.begin()) + 1);
}

template <class T>
void RptCollection<T>::Insert(Ptr obj, const std::string& key, const std::string& beforeKey)
{
    // The print run's lists of copies have no keys and are made for every row.
    std::string k = key.empty() ? std::string() : fold(key);
    // Both refusals, this one and an unknown beforeKey, come before the first change, so the
    // collection stays as it was.
    if (!k.empty() && index_.count(k))
        throw dao::Error(collerr::DuplicateKey, "Collection",
                         "This key is already associated with an element of this collection");
    std::size_t pos = items_.size();
    if (!beforeKey.empty()) {
        std::string b = fold(beforeKey);
        auto it = std::find(keys_.begin(), keys_.end(), b);
        if (it == keys_.end())
            throw dao::Error(collerr::InvalidArgument, "Collection", "Invalid procedure call or argument");
        // Before "B" in A, B, C gives pos 1, and B and C move up.
        pos = static_cast<std::size_t>(it - keys_.begin());
    }
    if (k.empty()) {
        items_.insert(items_.begin() + static_cast<long>(pos), std::move(obj));
        keys_.insert(keys_.begin() + static_cast<long>(pos), std::move(k));
        return;
    }
    // Copied, not moved, because index_ still needs obj and k below.
    items_.insert(items_.begin() + static_cast<long>(pos), obj);
    keys_.insert(keys_.begin() + static_cast<long>(pos), k);
    index_.emplace(std::move(k), std::move(obj));
}

}  // namespace quillon
