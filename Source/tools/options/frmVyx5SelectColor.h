// The colour picker ("选择颜色(双击选择)"): the named colours as a grid of coloured sample
// texts over a chosen background; a double click picks one and closes the window.
#pragma once

#include "dialogs/KvModalForm.h"
#include "platform/gp/GpTypes.h"
#include "tools/options/frmVyx5SelectColor.GPColorItems.h"

class QScrollArea;

struct TrecVyx4FormInfo_SelectColor
{
    TGPColor Color_BackGnd = 0xFFFFFFFF;
    TGPColor Color_Selected = 0xFF000000;
    void SetToDefault() { *this = TrecVyx4FormInfo_SelectColor(); }
};

class TFormSelectColor : public KvModalForm
{
public:
    explicit TFormSelectColor(QWidget *AParent = nullptr);

    static constexpr int CellWidth = 130, CellHeight = 40, ColumnCount = 6, GridLeft = 10, GridTop = 10;

    QScrollArea *ScrollBox1 = nullptr;
    QWidget *PaintBox1 = nullptr;
    TrecVyx4FormInfo_SelectColor tmpInfo;
    int FSelectedItem = -1;

    // The item under a point of the grid; a point right of the last column spills into
    // the next row, and nothing goes past the last item.
    static int ItemAtPoint(int X, int Y);
    static void ItemOrigin(int AIndex, int &X, int &Y);
    // The item framed in red: the one whose colour is the selection, or -1.
    int FramedItem() const;

    void PaintBox1Paint();
    void PaintBox1MouseMove(int X, int Y);
    void PaintBox1DblClick(int X, int Y);
    bool Check() override { return FSelectedItem >= 0; }

    void SetHMIFromInfo(const TrecVyx4FormInfo_SelectColor &AInfo);
    void GetInfoFromHMI(TrecVyx4FormInfo_SelectColor &AInfo);

    // True when a colour was double-clicked; Info.Color_Selected is then that colour.
    static bool Execute(TrecVyx4FormInfo_SelectColor &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TFormSelectColor>(AInfo);
    }
};
