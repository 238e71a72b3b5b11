#include "core/KvHeapTuning.h"

#include "core/KvAddressSanitizer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace {

struct TMapping
{
    std::uintptr_t Start = 0;
    std::uintptr_t End = 0;
    bool bHugePages = false; // "hg" among its flags: marked for huge pages
};

// The process's mappings that overlap [AFrom, ATo), from the kernel's own account.
std::vector<TMapping> MappingsOver(std::uintptr_t AFrom, std::uintptr_t ATo)
{
    std::vector<TMapping> result;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    const QStringList lines = QString::fromLatin1(smaps.readAll()).split(QLatin1Char('\n'));
    TMapping current;
    bool bOverlaps = false;
    for (const QString &line : lines) {
        const int dash = line.indexOf(QLatin1Char('-'));
        const int blank = line.indexOf(QLatin1Char(' '));
        bool okStart = false, okEnd = false;
        if (dash > 0 && blank > dash) {
            const std::uintptr_t start = line.left(dash).toULongLong(&okStart, 16);
            const std::uintptr_t end = line.mid(dash + 1, blank - dash - 1).toULongLong(&okEnd, 16);
            if (okStart && okEnd) {
                current = TMapping{start, end, false};
                bOverlaps = start < ATo && end > AFrom;
                continue;
            }
        }
        if (bOverlaps && line.startsWith(QLatin1String("VmFlags:"))) {
            current.bHugePages = line.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QLatin1String("hg"));
            result.push_back(current);
        }
    }
    return result;
}

bool AllMarked(const std::vector<TMapping> &AMappings)
{
    if (AMappings.empty())
        return false;
    for (const TMapping &m : AMappings)
        if (!m.bHugePages)
            return false;
    return true;
}


class HeapTuning : public ::testing::Test
{
protected:
    void SetUp() override
    {
#if !defined(__GLIBC__)
        GTEST_SKIP() << "the heap is tuned only with the GNU C library";
#else
        if (KvUnderAddressSanitizer)
            GTEST_SKIP() << "the address sanitizer's allocator does not take blocks from the heap";
        if (!QFileInfo::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
            GTEST_SKIP() << "the system has no transparent huge pages";
        KvHeapTuning_KeepCompileBlocks();
#endif
    }
};

#if defined(__GLIBC__)
std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

// A block larger than the whole heap and the room it grows by beyond a block, never
// written (only address space): no free block holds it, and the heap grows for it.
std::size_t BigBlock()
{
    return mallinfo2().arena + (std::size_t(64) << 20);
}

std::uintptr_t PageUp(std::uintptr_t A)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return (A + page - 1) / page * page;
}

// Each time the heap is seen grown it is made to end on a 2 MiB boundary, all of it marked:
// the window at its end lies whole in the heap and takes a huge page when first written,
// instead of a fault per 4 KiB for having been written while part of it lay beyond the end.
TEST_F(HeapTuning, TheGrownHeapEndsOnAHugePageBoundaryAllOfItMarked)
{
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    const std::uintptr_t before = HeapEnd();
    // A block of an odd number of pages, so that the growth alone does not end on a boundary.
    const std::size_t size = BigBlock() + std::size_t(3 * sysconf(_SC_PAGESIZE));
    std::unique_ptr<char[]> block(new char[size]);
    const auto at = reinterpret_cast<std::uintptr_t>(block.get());
    ASSERT_GT(at + size, before) << "the block was meant to grow the heap";
    KvHeapTuning_AdviseHeapGrowth();
    const std::uintptr_t end = HeapEnd();
    EXPECT_EQ(end % hugePage, 0u);
    EXPECT_TRUE(AllMarked(MappingsOver(PageUp(std::max(at, before)), end)));
}

// Once tuned, the heap has room for a compile, marked before anything is written there:
// a block of a long score's size needs no growth and no call to mark it.
TEST_F(HeapTuning, ACompileFindsRoomMarkedBeforeItWritesIt)
{
    constexpr std::uintptr_t hugePage = std::uintptr_t(2) << 20;
    const std::size_t size = std::size_t(16) << 20;
    std::unique_ptr<char[]> block(new char[size]);
    const auto at = reinterpret_cast<std::uintptr_t>(block.get());
    // Its whole 2 MiB windows: the one it starts in may hold what the start-up wrote.
    const std::uintptr_t from = (at + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t to = (at + size) & ~(hugePage - 1);
    ASSERT_LT(from, to);
    EXPECT_TRUE(AllMarked(MappingsOver(from, to)));
}

// The room a large compile grows the heap by is marked before it is written, and what the
// heap held before the tuning (written by the start-up) is not.
TEST_F(HeapTuning, TheRoomTheHeapGrowsByIsMarkedForHugePages)
{
    const std::uintptr_t before = HeapEnd();
    const std::size_t size = BigBlock();
    std::unique_ptr<char[]> block(new char[size]);
    const auto at = reinterpret_cast<std::uintptr_t>(block.get());
    ASSERT_GT(at + size, before) << "the block was meant to grow the heap";
    // The block may start in the room the heap had; the rest of it is the growth.
    const std::uintptr_t grown = PageUp(std::max(at, before));
    KvHeapTuning_AdviseHeapGrowth();
    EXPECT_TRUE(AllMarked(MappingsOver(grown, at + size)));
    // The first page of the heap belongs to the start-up.
    const std::vector<TMapping> heap = MappingsOver(at, at + 1);
    ASSERT_EQ(heap.size(), 1u);
    std::uintptr_t heapStart = heap.front().Start;
    for (std::vector<TMapping> below = MappingsOver(heapStart - 1, heapStart); !below.empty() && below.front().End == heapStart;
         below = MappingsOver(heapStart - 1, heapStart))
        heapStart = below.front().Start;
    const std::vector<TMapping> first = MappingsOver(heapStart, heapStart + 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first.front().bHugePages);
    // Nothing to mark: the heap has not grown since.
    KvHeapTuning_AdviseHeapGrowth();
    EXPECT_TRUE(AllMarked(MappingsOver(grown, at + size)));
}

#endif

} // namespace
