// A vector of plain items that keeps its first few items inside itself. The parsed score
// text holds tens of thousands of short lists (the token items of every note, barline and
// lyric word, mostly one to three of them); as std::vector each cost an allocation to
// build and a release to destroy, which made the allocator the largest part of a parse.
// The interface is the part of std::vector's that such lists use; iterators are pointers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Keeps up to N items in its own body and moves to a malloc block when more are needed. FData
// points at whichever storage is in use, and comparing it with the inline buffer is how the list
// knows whether it owns a block to free. Growth goes through Reallocate, inserts first make room
// with OpenGap, and copies and moves go through CopyFrom and StealFrom. Growing, or moving the
// list object, can change where the items lie, so pointers and iterators don't outlast either.
// Code that takes a value or range from this same list copies it before items shift.
template <class T, size_t N>
class TKvSmallVector
{
    // Items move by copying their bytes, and a list is released without visiting them.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
    static_assert(N > 0);

public:
    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T &;
    using const_reference = const T &;
    using pointer = T *;
    using const_pointer = const T *;
    using iterator = T *;
    using const_iterator = const T *;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    TKvSmallVector() noexcept = default;
    explicit TKvSmallVector(size_type ACount) { resize(ACount); }
    TKvSmallVector(size_type ACount, const T &AValue) { assign(ACount, AValue); }
    TKvSmallVector(std::initializer_list<T> AList) { assign(AList.begin(), AList.end()); }
    // The constraint on TIt keeps a call with two integers, such as (3, 7), on the count and value
    // form instead of treating them as iterators.
    template <std::input_iterator TIt>
    TKvSmallVector(TIt AFirst, TIt ALast)
    {
        assign(AFirst, ALast);
    }
    TKvSmallVector(const TKvSmallVector &AOther) { CopyFrom(AOther); }
    TKvSmallVector(TKvSmallVector &&AOther) noexcept { StealFrom(AOther); }
    ~TKvSmallVector() { Release(); }

    TKvSmallVector &operator=(const TKvSmallVector &AOther)
    {
        if (this != &AOther) {
            // Dropping the items but not the storage is what CopyFrom expects, and a block that is
            // already large enough is used again without an allocation.
            FSize = 0;
            CopyFrom(AOther);
        }
        return *this;
    }
    TKvSmallVector &operator=(TKvSmallVector &&AOther) noexcept
    {
        // Without this test a self-move would free the block in Release and then steal from a list
        // just emptied.
        if (this != &AOther) {
            Release();
            StealFrom(AOther);
        }
        return *this;
    }
    TKvSmallVector &operator=(std::initializer_list<T> AList)
    {
        assign(AList.begin(), AList.end());
        return *this;
    }

    void assign(size_type ACount, const T &AValue)
    {
        const T value = AValue; // may be an item of this list
        clear();
        reserve(ACount);
        std::uninitialized_fill_n(FData, ACount, value);
        FSize = uint32_t(ACount);
    }
    template <std::input_iterator TIt>
    void assign(TIt AFirst, TIt ALast)
    {
        if constexpr (std::forward_iterator<TIt>) {
            // Read into a list of its own first: the range may lie inside this list.
            *this = TKvSmallVector(AFirst, ALast, FromRangeTag{});
        } else {
            // A single-pass range can't be measured without using it up, so its items are appended
            // one by one and the capacity grows on the way.
            clear();
            for (; AFirst != ALast; ++AFirst)
                emplace_back(*AFirst);
        }
    }
    void assign(std::initializer_list<T> AList) { assign(AList.begin(), AList.end()); }

    T *data() noexcept { return FData; }
    const T *data() const noexcept { return FData; }
    size_type size() const noexcept { return FSize; }
    bool empty() const noexcept { return FSize == 0; }
    size_type capacity() const noexcept { return FCapacity; }
    // Half the 32-bit range, 2147483647, bounds the capacity, so both FSize and FCapacity fit
    // their uint32_t fields.
    size_type max_size() const noexcept { return UINT32_MAX / 2; }

    iterator begin() noexcept { return FData; }
    iterator end() noexcept { return FData + FSize; }
    const_iterator begin() const noexcept { return FData; }
    const_iterator end() const noexcept { return FData + FSize; }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    // The index isn't checked here; at() is the form that throws. front() and back() likewise need
    // a list that isn't empty.
    T &operator[](size_type AIndex) { return FData[AIndex]; }
    const T &operator[](size_type AIndex) const { return FData[AIndex]; }
    T &at(size_type AIndex)
    {
        CheckIndex(AIndex);
        return FData[AIndex];
    }
    const T &at(size_type AIndex) const
    {
        CheckIndex(AIndex);
        return FData[AIndex];
    }
    T &front() { return FData[0]; }
    const T &front() const { return FData[0]; }
    T &back() { return FData[FSize - 1]; }
    const T &back() const { return FData[FSize - 1]; }

    // Allocates exactly what is asked, without the doubling that Grow applies, and never shrinks.
    void reserve(size_type ACapacity)
    {
        if (ACapacity > FCapacity)
            Reallocate(ACapacity);
    }
    // Does nothing: the capacity is kept, so pointers to items stay valid across the call.
    void shrink_to_fit() noexcept {}
    void clear() noexcept { FSize = 0; }

    void push_back(const T &AValue) { emplace_back(AValue); }
    template <class... TArgs>
    T &emplace_back(TArgs &&...AArgs)
    {
        // With room left no item moves, so arguments that refer to items of this list can be used
        // directly.
        if (FSize < FCapacity)
            return *::new (static_cast<void *>(FData + FSize++)) T(std::forward<TArgs>(AArgs)...);
        const T value(std::forward<TArgs>(AArgs)...); // the arguments may be items of this list
        Grow(size_type(FSize) + 1);
        return *::new (static_cast<void *>(FData + FSize++)) T(value);
    }
    // Needs at least one item: on an empty list the unsigned FSize would wrap to 4294967295.
    void pop_back() { --FSize; }

    // T() value-initialises the added items, so plain numbers start at 0.
    void resize(size_type ACount) { resize(ACount, T()); }
    void resize(size_type ACount, const T &AValue)
    {
        // Only a longer list touches storage; a shorter one just lowers FSize and keeps its
        // capacity.
        if (ACount > FSize) {
            const T value = AValue;
            reserve(ACount);
            std::uninitialized_fill_n(FData + FSize, ACount - FSize, value);
        }
        FSize = uint32_t(ACount);
    }

    iterator insert(const_iterator APos, const T &AValue) { return insert(APos, size_type(1), AValue); }
    iterator insert(const_iterator APos, size_type ACount, const T &AValue)
    {
        // AValue may be an item of this list, and OpenGap would shift it or free the block it lies
        // in.
        const T value = AValue;
        T *p = OpenGap(APos, ACount);
        std::uninitialized_fill_n(p, ACount, value);
        return p;
    }
    template <std::input_iterator TIt>
    iterator insert(const_iterator APos, TIt AFirst, TIt ALast)
    {
        if constexpr (std::forward_iterator<TIt>) {
            // Only items that lie side by side as plain T can be located by address and copied as
            // bytes; other forward ranges take the copy made below.
            if constexpr (std::contiguous_iterator<TIt> && std::is_same_v<std::iter_value_t<TIt>, T>) {
                // Items of another list (the common case of appending one list to
                // another) are copied straight into the gap.
                const size_type count = size_type(ALast - AFirst);
                if (count == 0)
                    return FData + (APos - FData);
                const T *const first = std::to_address(AFirst);
                // std::less orders pointers into unrelated storage, for which the plain < operator
                // gives no dependable result.
                const std::less<const T *> before;
                // True when the range starts before this list's items or at or after their end.
                // For an empty list one of the two tests holds whatever the address.
                if (before(first, FData) || !before(first, FData + FSize)) {
                    T *p = OpenGap(APos, count);
                    std::memcpy(static_cast<void *>(p), first, count * sizeof(T));
                    return p;
                }
            }
            // Copied aside first: the range lies inside this list, whose items opening
            // the gap moves or reallocates.
            const TKvSmallVector items(AFirst, ALast, FromRangeTag{});
            T *p = OpenGap(APos, items.size());
            if (!items.empty())
                std::memcpy(static_cast<void *>(p), items.data(), items.size() * sizeof(T));
            return p;
        } else {
            // A position is kept as an index because each single insert may reallocate. Advancing
            // it keeps the order: items x and y inserted at index 2 end at 2 and 3.
            const size_type index = size_type(APos - FData);
            size_type at = index;
            for (; AFirst != ALast; ++AFirst)
                insert(FData + at++, T(*AFirst));
            return FData + index;
        }
    }
    iterator insert(const_iterator APos, std::initializer_list<T> AList)
    {
        return insert(APos, AList.begin(), AList.end());
    }

    iterator erase(const_iterator APos) { return erase(APos, APos + 1); }
    // Closes the gap by moving the tail down: erasing positions 1 and 2 of five items moves two
    // items to position 1 and leaves three. The capacity stays, and the result points at the item
    // after the erased ones, or at end().
    iterator erase(const_iterator AFirst, const_iterator ALast)
    {
        T *first = FData + (AFirst - FData);
        const size_type count = size_type(ALast - AFirst);
        if (count > 0) {
            const size_type tail = size_type(end() - (first + count));
            if (tail > 0)
                std::memmove(static_cast<void *>(first), first + count, tail * sizeof(T));
            FSize -= uint32_t(count);
        }
        return first;
    }

    // Three moves rather than an exchange of pointers, because items held inline have to be copied
    // between the two bodies.
    void swap(TKvSmallVector &AOther) noexcept
    {
        TKvSmallVector t(std::move(AOther));
        AOther = std::move(*this);
        *this = std::move(t);
    }

    // Lists of different length are unequal; capacity and the kind of storage play no part.
    friend bool operator==(const TKvSmallVector &A, const TKvSmallVector &B)
    {
        return std::equal(A.begin(), A.end(), B.begin(), B.end());
    }

private:
    // Sets the private range constructor apart from the public one, which calls assign; without
    // the tag assign would call itself without end.
    struct FromRangeTag
    {
    };
    template <class TIt>
    TKvSmallVector(TIt AFirst, TIt ALast, FromRangeTag)
    {
        // Counting walks the range once and copying walks it again, so this constructor is used
        // with forward iterators only.
        const size_type count = size_type(std::distance(AFirst, ALast));
        reserve(count);
        std::uninitialized_copy(AFirst, ALast, FData);
        FSize = uint32_t(count);
    }

    bool IsInline() const noexcept { return FData == InlineData(); }
    T *InlineData() noexcept { return reinterpret_cast<T *>(FInline); }
    const T *InlineData() const noexcept { return reinterpret_cast<const T *>(FInline); }

    void CheckIndex(size_type AIndex) const
    {
        if (AIndex >= FSize)
            throw std::out_of_range("TKvSmallVector::at");
    }
    // Leaves a valid empty inline list, which is the state StealFrom needs when a move assignment
    // follows.
    void Release() noexcept
    {
        if (!IsInline())
            std::free(FData);
        FData = InlineData();
        FSize = 0;
        FCapacity = N;
    }
    // Expects this list empty of items (its storage may be kept).
    void CopyFrom(const TKvSmallVector &AOther)
    {
        // If this throws, FSize has not been touched yet and the list is still empty and valid.
        reserve(AOther.FSize);
        if (AOther.FSize > 0)
            std::memcpy(static_cast<void *>(FData), AOther.FData, AOther.FSize * sizeof(T));
        FSize = AOther.FSize;
    }
    // Expects this list released; leaves AOther empty and inline.
    void StealFrom(TKvSmallVector &AOther) noexcept
    {
        // Inline items are part of AOther's body and can't be taken over by pointer. Both lists
        // have the same N, so the bytes fit the released inline buffer.
        if (AOther.IsInline()) {
            if (AOther.FSize > 0)
                std::memcpy(static_cast<void *>(FData), AOther.FData, AOther.FSize * sizeof(T));
            FSize = AOther.FSize;
        } else {
            // The block changes owner. AOther is pointed back at its own buffer so that its
            // destructor doesn't free the same block.
            FData = AOther.FData;
            FSize = AOther.FSize;
            FCapacity = AOther.FCapacity;
            AOther.FData = AOther.InlineData();
            AOther.FCapacity = N;
        }
        AOther.FSize = 0;
    }
    void Grow(size_type ANeeded)
    {
        if (ANeeded > max_size())
            throw std::length_error("TKvSmallVector");
        // Doubling keeps repeated appends cheap: with N of 4, the fifth item asks for 5 and gets
        // room for 8. A single large request is met exactly if it exceeds the double.
        Reallocate(std::max(ANeeded, size_type(FCapacity) * 2));
    }
    // Called only for a capacity above the present one, by reserve and Grow. The contents and
    // FSize are kept.
    void Reallocate(size_type ACapacity)
    {
        if (ACapacity > max_size())
            throw std::length_error("TKvSmallVector");
        T *p;
        // The inline buffer didn't come from malloc, so realloc can't take it; the first step to
        // the heap copies the items by hand.
        if (IsInline()) {
            p = static_cast<T *>(std::malloc(ACapacity * sizeof(T)));
            if (p && FSize > 0)
                std::memcpy(static_cast<void *>(p), FData, FSize * sizeof(T));
        } else {
            p = static_cast<T *>(std::realloc(static_cast<void *>(FData), ACapacity * sizeof(T)));
        }
        // A failed realloc leaves the old block alive, and FData is assigned only after this test,
        // so the list keeps its items when bad_alloc is thrown.
        if (!p)
            throw std::bad_alloc();
        FData = p;
        FCapacity = uint32_t(ACapacity);
    }
    // Room for ACount items at APos, the later items moved up; the start of the room.
    T *OpenGap(const_iterator APos, size_type ACount)
    {
        // Taken before growing, since APos points into storage that Grow may free.
        const size_type index = size_type(APos - FData);
        if (ACount == 0)
            return FData + index;
        if (size_type(FSize) + ACount > FCapacity)
            Grow(size_type(FSize) + ACount);
        T *p = FData + index;
        const size_type tail = FSize - index;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
        // GCC cannot see that the storage grew above and takes it for the inline items.
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
        // The ranges may overlap, hence memmove. With three items, a gap of 2 at index 1 moves two
        // items to index 3 and FSize becomes 5.
        if (tail > 0)
            std::memmove(static_cast<void *>(p + ACount), p, tail * sizeof(T));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        FSize += uint32_t(ACount);
        // The room holds stale bytes although FSize already counts it; the caller must fill all
        // ACount places.
        return p;
    }

    // Points into the object itself while the list is inline, so a list must be moved by its
    // constructors or assignments and never by copying its bytes.
    T *FData = InlineData();
    uint32_t FSize = 0;
    uint32_t FCapacity = N;
    // Raw bytes, aligned for T, so that making an empty list constructs no items.
    alignas(T) std::byte FInline[N * sizeof(T)];
};
