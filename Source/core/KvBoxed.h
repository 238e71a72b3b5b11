// A member kept out of line. A record whose large member only some of its uses need (an
// attachment item holds the records of every kind, and only a branch item uses its large
// branch record) keeps that member in a box: making, clearing and copying the record then
// does not touch the member's memory until the member is used.
//
// The box reads as a default-made value: the value is made on first access, a copy of an
// unused box is an unused box, and a copy of a used one copies the value.
#pragma once

#include <memory>

template <class T>
class TKvBoxed
{
public:
    TKvBoxed() = default;
    TKvBoxed(const TKvBoxed &AOther) : FValue(AOther.FValue ? std::make_unique<T>(*AOther.FValue) : nullptr) {}
    TKvBoxed(TKvBoxed &&) noexcept = default;
    TKvBoxed &operator=(const TKvBoxed &AOther)
    {
        if (this == &AOther)
            return *this;
        if (!AOther.FValue)
            FValue.reset();
        else if (FValue)
            *FValue = *AOther.FValue;
        else
            FValue = std::make_unique<T>(*AOther.FValue);
        return *this;
    }
    TKvBoxed &operator=(TKvBoxed &&) noexcept = default;
    TKvBoxed &operator=(const T &AValue)
    {
        Get() = AValue;
        return *this;
    }

    // The value, made at its defaults on first access (also through a const box: the box
    // then behaves as if the value had been made with the record).
    const T &Get() const { return Make(); }
    T &Get() { return Make(); }
    const T &operator*() const { return Make(); }
    T &operator*() { return Make(); }
    const T *operator->() const { return &Make(); }
    T *operator->() { return &Make(); }
    // Read where the value itself is expected (a symbol made from the record).
    operator const T &() const { return Make(); }

    // The value if it was used, else nullptr; never makes it.
    T *Peek() { return FValue.get(); }
    const T *Peek() const { return FValue.get(); }

private:
    T &Make() const
    {
        if (!FValue)
            FValue = std::make_unique<T>();
        return *FValue;
    }

    mutable std::unique_ptr<T> FValue;
};
