#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

// Rows in file order with a unique key each: the container of the unique-key tables.
template <class K, class T>
class KeyedRows {
  public:
    // False (and nothing stored) when the key is already present.
    bool Insert(const K& key, T row) {
        if (!index_.emplace(key, rows_.size()).second) return false;
        rows_.push_back(std::move(row));
        return true;
    }
    const T* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second];
    }
    const std::vector<T>& Rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

  private:
    std::vector<T> rows_;
    std::unordered_map<K, std::size_t> index_;
};
