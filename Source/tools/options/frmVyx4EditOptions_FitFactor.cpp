/*
 * Builds a form with two stretch limits and two exceptions, and carries them between the controls
 * and a TrecVyx4DocOptionsParam_FitFactor record. SetHMIFromInfo and GetInfoFromHMI mirror each
 * other, and the reset button feeds a default record through the first. The check boxes are worded
 * as negatives while the record holds positives, so both directions invert them. There is no
 * preview, so changing a control here redraws nothing.
 */
#include "tools/options/frmVyx4EditOptions_FitFactor.h"

#include "core/widgets/MyUtils.VCL.Widgets.h"
#include "dialogs/KvDialogControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

TVyx4FormEditOptions_FitFactor::TVyx4FormEditOptions_FitFactor(QWidget *AParent) : KvModalForm(AParent)
{
    setObjectName(QStringLiteral("TVyx4FormEditOptions_FitFactor"));
    setWindowTitle(QStringLiteral("设置撑满算法"));
    setFixedSize(300, 210);

    auto *gbWidth = new QGroupBox(QStringLiteral("水平方向"), this);
    gbWidth->setGeometry(8, 4, 284, 76);
    // The lower bound of 1.0 means no stretching at all, and 5.0 is the most that can be set. The
    // last argument is null because there is no picture to redraw.
    lblMaxFactorForFitWidth = KvMakeOptionValue(gbWidth, QStringLiteral("lblMaxFactorForFitWidth"),
                                                QStringLiteral("最大拉伸系数："), 12, 20, 100, 0.1f, 2, true, 1.0f,
                                                5.0f, nullptr);
    chkNotFitWidthForLastLine = new QCheckBox(QStringLiteral("最后一行不撑满"), gbWidth);
    chkNotFitWidthForLastLine->setObjectName(QStringLiteral("chkNotFitWidthForLastLine"));
    chkNotFitWidthForLastLine->setGeometry(12, 48, 200, 22);

    auto *gbHeight = new QGroupBox(QStringLiteral("垂直方向"), this);
    gbHeight->setGeometry(8, 86, 284, 76);
    lblMaxFactorForFitHeight = KvMakeOptionValue(gbHeight, QStringLiteral("lblMaxFactorForFitHeight"),
                                                 QStringLiteral("最大拉伸系数："), 12, 20, 100, 0.1f, 2, true, 1.0f,
                                                 5.0f, nullptr);
    chkNotFitHeightForLastPage = new QCheckBox(QStringLiteral("最后一页不撑满"), gbHeight);
    chkNotFitHeightForLastPage->setObjectName(QStringLiteral("chkNotFitHeightForLastPage"));
    chkNotFitHeightForLastPage->setGeometry(12, 48, 200, 22);

    btnSetToDefault = new QPushButton(QStringLiteral("恢复缺省"), this);
    btnSetToDefault->setObjectName(QStringLiteral("btnSetToDefault"));
    btnSetToDefault->setGeometry(8, 174, 80, 26);
    connect(btnSetToDefault, &QPushButton::clicked, this, [this] { btnSetToDefaultClick(); });
    btnRemove->hide();
    // 292 is the form width of 300 less an 8 pixel margin, in line with the right edge of both
    // groups.
    PlaceButtons(292, 174);
}

void TVyx4FormEditOptions_FitFactor::InitInfo(TrecVyx4DocOptionsParam_FitFactor &AInfo)
{
    AInfo = DocOptions().Param_FitFactor;
}

void TVyx4FormEditOptions_FitFactor::SetHMIFromInfo(const TrecVyx4DocOptionsParam_FitFactor &AInfo)
{
    lblMaxFactorForFitWidth.SetValue(AInfo.MaxFactorForFitWidth);
    // The caption says the last line is not stretched, so the flag is negated: a record with
    // bFitWidthForLastLine true shows an unticked box.
    TQvMyUtilsVCL::CheckBox_SetChecked(chkNotFitWidthForLastLine, !AInfo.bFitWidthForLastLine);
    lblMaxFactorForFitHeight.SetValue(AInfo.MaxFactorForFitHeight);
    TQvMyUtilsVCL::CheckBox_SetChecked(chkNotFitHeightForLastPage, !AInfo.bFitHeightForLastPage);
}

void TVyx4FormEditOptions_FitFactor::GetInfoFromHMI(TrecVyx4DocOptionsParam_FitFactor &AInfo)
{
    // The document's record is the starting point, so the two Value calls below get the current
    // factors as their arguments.
    InitInfo(AInfo);
    AInfo.MaxFactorForFitWidth = lblMaxFactorForFitWidth.Value(AInfo.MaxFactorForFitWidth);
    // Undoes the negation made in SetHMIFromInfo: a ticked box stores false. Changing one side
    // alone would flip the setting on each pass through the dialog.
    AInfo.bFitWidthForLastLine = !chkNotFitWidthForLastLine->isChecked();
    AInfo.MaxFactorForFitHeight = lblMaxFactorForFitHeight.Value(AInfo.MaxFactorForFitHeight);
    AInfo.bFitHeightForLastPage = !chkNotFitHeightForLastPage->isChecked();
}

void TVyx4FormEditOptions_FitFactor::btnSetToDefaultClick()
{
    // Only the controls receive the defaults; no record of the caller is touched here.
    TrecVyx4DocOptionsParam_FitFactor defaults;
    defaults.SetToDefault();
    SetHMIFromInfo(defaults);
}
