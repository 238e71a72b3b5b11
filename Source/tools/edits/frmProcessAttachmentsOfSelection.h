// The batch attachment tool ("批量修改选区符号"): the user ticks kinds of attachment of the
// note selection (or of an area dragged on a page) and applies operation after operation
// to all of them. The window changes nothing itself: each click posts WM_USER+700 with
// its own copy of the operation record (the payload, by value) to the host's message
// target, which performs it while this modal window stays open.
#pragma once

#include "core/Vyx4.Basic.Common.h"
#include "dialogs/KvModalForm.h"

#include <array>

// The five kinds of TVyx5AttachmentsOperationObject.
constexpr int ProcessAttachments_ObjectCount = 5;

class KvColorBox;
class KvUpDown;
class QCheckBox;
class QLineEdit;
class QPushButton;

struct TrecFormInfo_ProcessAttachmentsOfSelection
{
    // By TVyx5AttachmentsOperationObject: text, extend, branch, often, dynamic.
    std::array<int32_t, ProcessAttachments_ObjectCount> ItemsCount{};
    TrecVyx5AttachmentsOperation Operation;

    void InitializeForSelectingAreaMode(const std::array<int32_t, ProcessAttachments_ObjectCount> &AItemsCount,
                                        const TrecVyx4RectAtPage &ASelectingArea)
    {
        ItemsCount = AItemsCount;
        Operation.InitializeForSelectingAreaMode(ASelectingArea);
    }
    void InitializeForSelectionMode(const std::array<int32_t, ProcessAttachments_ObjectCount> &AItemsCount)
    {
        ItemsCount = AItemsCount;
        Operation.InitializeForSelectionMode();
    }
};

class TFormProcessAttachmentsOfSelection : public KvModalForm
{
public:
    explicit TFormProcessAttachmentsOfSelection(QWidget *AParent = nullptr);

    QCheckBox *cbAttachText = nullptr;
    QCheckBox *cbAttachExtend = nullptr;
    QCheckBox *cbAttachOften = nullptr;
    QCheckBox *cbAttachDynamic = nullptr;
    QCheckBox *cbAttachBranch = nullptr;
    QLineEdit *ledPosX = nullptr;
    QLineEdit *ledPosY = nullptr;
    QLineEdit *ledScaleXY = nullptr;
    KvColorBox *ColorBox = nullptr;
    QPushButton *btnCopyToClipboard = nullptr;

    std::array<int32_t, ProcessAttachments_ObjectCount> FItemsCount{};
    TrecVyx5AttachmentsOperation FOperation;

    void SetHMIFromInfo(const TrecFormInfo_ProcessAttachmentsOfSelection &AInfo);
    // The record is not changed: the work is done by the posted operations.
    void GetInfoFromHMI(TrecFormInfo_ProcessAttachmentsOfSelection &AInfo) { (void)AInfo; }
    // The operation a click of the button of AType would post.
    TrecVyx5AttachmentsOperation BuildOperation(TVyx5AttachmentsOperationType AType) const;
    // Enter and Esc close the window with OK.
    void FormKeyDown(uint16_t &AKey, TShiftState AShift) override;

    static bool Execute(TrecFormInfo_ProcessAttachmentsOfSelection &AInfo)
    {
        return KvModalForm::ExecuteWithoutEditType<TFormProcessAttachmentsOfSelection>(AInfo);
    }

private:
    void OperationClick(TVyx5AttachmentsOperationType AType);
    // The check box of a kind and its caption.
    QCheckBox *ObjectBox(TVyx5AttachmentsOperationObject AObject) const;
    void ShowObjectCount(TVyx5AttachmentsOperationObject AObject);
};

QString ProcessAttachments_HelpText();
