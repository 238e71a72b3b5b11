// Drawing elements of a symbol: each one path in symbol-local millimetres, filled or
// stroked in the colour the symbol picks when it draws. Path builders hand their results
// over as path items, which share the builder's path (they never copy it).
#pragma once

#include "core/KvArena.h"
#include "platform/gp/GpGraphics.h"
#include "platform/gp/GpMatrix.h"
#include "platform/gp/GpPath.h"
#include "platform/gp/GpTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

enum TVyx4SymbolPathItemType : uint8_t { spitFill, spitStroke };

// The dash pattern every dashed element is drawn with, in millimetres.
constexpr float Vyx4SymbolDashLength_Solid = 1.2f;
constexpr float Vyx4SymbolDashLength_Gap = 0.9f;

struct TrecVyx4SymbolPathItem
{
    TVyx4SymbolPathItemType AType = spitFill;
    IGPGraphicsPath APath; // shared with whoever built it
    float PenWidth = 0.0f;
    bool bDashed = false;
    float DashPatternLength_Solid = 0.0f;
    float DashPatternLength_Gap = 0.0f;

    // Only the type and the path; the stroke fields keep what they held.
    void InitializeToFill(const IGPGraphicsPath &APath_);
    void InitializeToStroke_Solid(const IGPGraphicsPath &APath_, float APenWidth);
    void InitializeToStroke_Dashed(const IGPGraphicsPath &APath_, float APenWidth, float ADashPatternLength_Solid,
                                   float ADashPatternLength_Gap);
    bool IsStroke() const { return AType == spitStroke; }
    bool IsDashed() const { return IsStroke() && bDashed; }
};

using TVyx4SymbolPathItems = std::vector<TrecVyx4SymbolPathItem>;

// A list of one filled item: the path, or an empty path for none.
void SymbolPathes_SetOneFill(TVyx4SymbolPathItems &APathes, const IGPGraphicsPath &APath);

class TVyx4SymbolElement
{
public:
    TVyx4SymbolElement() = default;
    virtual ~TVyx4SymbolElement() = default;
    static void *operator new(std::size_t ASize) { return KvArena_Allocate(ASize); }
    static void operator delete(void *APtr) noexcept { KvArena_Release(APtr); }
    TVyx4SymbolElement(const TVyx4SymbolElement &) = delete;
    TVyx4SymbolElement &operator=(const TVyx4SymbolElement &) = delete;

    // The bare path's bounds (no pen); all zeros without a path.
    virtual void GetBlackBox(TGPRectF &ABox) const = 0;
    virtual void Draw(const IGPGraphics &g, TGPColor AColor) const = 0;
    virtual void AddToSymbolPathes(TVyx4SymbolPathItems &AItems) const = 0;
};

class TVyx4SymbolElementFillPath : public TVyx4SymbolElement
{
public:
    // Keeps a clone of the path (none stays none).
    explicit TVyx4SymbolElementFillPath(const IGPGraphicsPath &APath);
    // Takes a path nobody else holds over as it is (a clone would be the same path);
    // clones one that is shared.
    explicit TVyx4SymbolElementFillPath(IGPGraphicsPath &&APath);

    void GetBlackBox(TGPRectF &ABox) const override;
    // Glyph outlines need the winding rule, so the path is switched to it before filling.
    void Draw(const IGPGraphics &g, TGPColor AColor) const override;
    void AddToSymbolPathes(TVyx4SymbolPathItems &AItems) const override;

    const IGPGraphicsPath &Path() const { return FPath; }

private:
    IGPGraphicsPath FPath;
};

class TVyx4SymbolElementStrokePath : public TVyx4SymbolElement
{
public:
    // Keeps a clone of the path and the pen values.
    TVyx4SymbolElementStrokePath(const IGPGraphicsPath &APath, float APenWidth, bool AbDashed,
                                 float ADashPatternLength_Solid, float ADashPatternLength_Gap);
    static std::unique_ptr<TVyx4SymbolElementStrokePath> Create_Solid(const IGPGraphicsPath &APath, float APenWidth);
    // Always the standard pattern, 1.2 mm drawn and 0.9 mm gap.
    static std::unique_ptr<TVyx4SymbolElementStrokePath> Create_Dashed(const IGPGraphicsPath &APath,
                                                                        float APenWidth);

    void GetBlackBox(TGPRectF &ABox) const override;
    void Draw(const IGPGraphics &g, TGPColor AColor) const override;
    void AddToSymbolPathes(TVyx4SymbolPathItems &AItems) const override;

    const IGPGraphicsPath &Path() const { return FPath; }
    float PenWidth() const { return FPenWidth; }
    void SetPenWidth(float AValue) { FPenWidth = AValue; }
    bool IsDashed() const { return FbDashed; }
    float DashPatternLength_Solid() const { return FDashPatternLength_Solid; }
    float DashPatternLength_Gap() const { return FDashPatternLength_Gap; }

private:
    IGPGraphicsPath FPath;
    float FPenWidth = 0.0f;
    bool FbDashed = false;
    float FDashPatternLength_Solid = 0.0f;
    float FDashPatternLength_Gap = 0.0f;
};

// Path-item array helpers for the path builders.
void SymbolPathes_InitFill(const IGPGraphicsPath &APath, TVyx4SymbolPathItems &AItems);
void SymbolPathes_InitStroke_Solid(const IGPGraphicsPath &APath, TVyx4SymbolPathItems &AItems, float APenWidth);
void SymbolPathes_InitStroke_Dashed(const IGPGraphicsPath &APath, TVyx4SymbolPathItems &AItems, float APenWidth);
// Both skip an empty path.
void SymbolPathes_AddFill(TVyx4SymbolPathItems &AItems, const IGPGraphicsPath &APath);
void SymbolPathes_AddStroke_Solid(TVyx4SymbolPathItems &AItems, const IGPGraphicsPath &APath, float APenWidth);
// Transforms the items' own paths, so the builder's paths move with them.
void SymbolPathes_Transform(const TVyx4SymbolPathItems &AItems, const IGPMatrix &AMatrix);
// A new path holding every item's figures, stroke items included.
void SymbolPathes_ToPath(const TVyx4SymbolPathItems &AItems, IGPGraphicsPath &APath);
