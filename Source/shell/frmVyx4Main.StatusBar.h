// The main window's status bar and caption: eight panels of text and the window title.
#pragma once

#include "shell/KvMainConcern.h"

#include <QString>

#include <array>

class QLabel;
class QStatusBar;

class TFormVyx4Main_StatusBar : public KvMainConcern
{
public:
    using KvMainConcern::KvMainConcern;

    static constexpr int PanelCount = 8;
    // The panels' widths (pixels) in order.
    static constexpr std::array<int, PanelCount> PanelWidths = {50, 100, 50, 220, 220, 500, 380, 220};
    // In a window narrower than the row, the symbol panel gives up width down to this, so
    // that the mouse position beside it stays on screen whole (at the default 1266 pixels a
    // position with three digits would otherwise be cut at the window's edge).
    static constexpr int ShrinkingPanel = 5;
    static constexpr int ShrinkingPanelMinWidth = 200;

    // The status bar with its panels, made once with the window.
    void CreateStatusBar();
    QStatusBar *StatusBar() const { return FStatusBar; }
    QLabel *Panel(int AIndex) const;
    // The panel's text; empty for a panel that does not exist.
    QString PanelText(int AIndex) const;
    void SetPanelText(int AIndex, const QString &AText);

    void UpdateStatusBar_EditMode();
    void UpdateStatusBar_ViewScale();
    void UpdateStatusBar_CartePosInfo();
    void UpdateStatusBar_TotalInfo();
    void UpdateStatusBar_CursorInfo_SymbolInfo();
    void UpdateStatusBar_CursorInfo();
    void UpdateStatusBar_ABCInfo();
    void UpdateFormCaption();

    // --- the texts
    static QString EditModeName(int AEditMode);
    static QString ViewScaleText(float AFactor);
    QString CartePosInfoText() const;
    QString TotalInfoText() const;
    QString CursorInfo_SymbolInfoText() const;
    QString CursorInfoText() const;
    QString ABCInfoText() const;
    QString FormCaptionText() const;

private:
    QStatusBar *FStatusBar = nullptr;
    std::array<QLabel *, PanelCount> FPanels{};
};
