#pragma once
#include <QVariant>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace db {

// The cells of an open result, row after row, in blocks of a fixed size.
// Unlike one growing vector it never copies what it holds beyond its first
// block and never keeps room for as many cells again: a large result costs
// its cells and at most one part-filled block, also while it is being read.
// The first block grows as a small result needs, so a look-up of one row
// costs no more than the row.
class CellStore {
public:
    static constexpr size_t kBlockShift = 14;  // 16384 cells (512 KiB) a block
    static constexpr size_t kBlockSize = size_t(1) << kBlockShift;
    static constexpr size_t kBlockMask = kBlockSize - 1;

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    QVariant& operator[](size_t i) { return m_blocks[i >> kBlockShift][i & kBlockMask]; }
    const QVariant& operator[](size_t i) const { return m_blocks[i >> kBlockShift][i & kBlockMask]; }

    void push_back(QVariant&& v) { block().push_back(std::move(v)); ++m_size; }
    void push_back(const QVariant& v) { block().push_back(v); ++m_size; }
    template <class... Args>
    void emplace_back(Args&&... args) {
        block().emplace_back(std::forward<Args>(args)...);
        ++m_size;
    }

    // Room for n cells in the first block (at most a block) while it is empty.
    void reserve(size_t n) {
        if (m_size != 0)
            return;
        if (m_blocks.empty())
            m_blocks.emplace_back();
        m_blocks.front().reserve(std::min(n, kBlockSize));
    }

    // Empties the store; keeps its blocks' room for the next result when keepRoom.
    void clear(bool keepRoom = false) {
        if (keepRoom) {
            for (std::vector<QVariant>& b : m_blocks)
                b.clear();
        } else {
            m_blocks.clear();
        }
        m_used = 0;
        m_size = 0;
    }

    // Copies cells [from, from + n) into out.
    void copyOut(size_t from, size_t n, std::vector<QVariant>& out) const {
        out.resize(n);
        for (size_t i = 0; i < n; ++i)
            out[i] = (*this)[from + i];
    }
    void copyIn(size_t from, const std::vector<QVariant>& values) {
        for (size_t i = 0; i < values.size(); ++i)
            (*this)[from + i] = values[i];
    }

    void swap(CellStore& other) noexcept {
        m_blocks.swap(other.m_blocks);
        std::swap(m_used, other.m_used);
        std::swap(m_size, other.m_size);
    }

private:
    // The block the next cell goes into.
    std::vector<QVariant>& block() {
        if (m_used == 0 || m_blocks[m_used - 1].size() == kBlockSize) {
            if (m_used == m_blocks.size())
                m_blocks.emplace_back();
            std::vector<QVariant>& b = m_blocks[m_used++];
            // Every block after the first is known to be needed whole.
            if (m_used > 1)
                b.reserve(kBlockSize);
        }
        return m_blocks[m_used - 1];
    }

    std::vector<std::vector<QVariant>> m_blocks;
    size_t m_used = 0;  // blocks in use (the others keep room from an earlier result)
    size_t m_size = 0;
};

} // namespace db
