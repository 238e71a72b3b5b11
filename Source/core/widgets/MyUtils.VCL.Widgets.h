// TQvMyUtilsVCL, the widget part: control values without firing handlers, numbers in
// controls, menus, canvases and form images. Defined in the widget helpers library
// (kv_core_widgets); only the GUI includes this header.
//
// Setting a control's value from code must not look like the user editing it, so the
// *_Set* functions block the control's signals while they set the value; the
// connections stay in place.
#pragma once

#include "core/MyUtils.VCL.h"
#include "platform/gp/GpTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAbstractSlider;
class QAction;
class QButtonGroup;
class QComboBox;
class QImage;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QObject;
class QPainter;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QWidget;

// A menu item's click handler; Sender is the item clicked.
using TQvMenuClick = std::function<void(QAction *Sender)>;

namespace TQvMyUtilsVCL {

// --- values without firing the control's handlers (nothing for a null control)
void LabeledEdit_SetText(QLineEdit *AEdit, const QString &Value);
void LabeledEdit_SetValue(QLineEdit *AEdit, float Value, int FracDigitCount);
void ButtonedEdit_SetText(QLineEdit *AEdit, const QString &Value);
void Memo_SetText(QPlainTextEdit *AMemo, const QString &Value);
void Memo_SetText(QTextEdit *AMemo, const QString &Value);
void PageControl_SetActiveIndex(QTabWidget *APageControl, int AActivePageIndex);
void RadioButton_SetChecked(QAbstractButton *AButton, bool Value);
// The button with id Value is checked; any other value unchecks them all.
void RadioGroup_SetItemIndex(QButtonGroup *AGroup, int Value);
void CheckBox_SetChecked(QAbstractButton *ACheckBox, bool Value);
void ComboBox_SetItemIndex(QComboBox *AComboBox, int Value);
void ComboBox_SetText(QComboBox *AComboBox, const QString &Value);
void SpinEdit_SetValue(QSpinBox *ASpinEdit, int Value);
void Trackbar_SetPos(QAbstractSlider *ATrackbar, int APos);
void Label_SetText(QLabel *ALabel, const QString &Value);
void Label_SetValue(QLabel *ALabel, float Value, int FracDigitCount);

// --- numbers in controls, with the user's decimal separator
float LabeledEdit_GetValue_Single(QLineEdit *AEdit, float DefaultValue);
float Label_GetValue_Single(QLabel *ALabel, float DefaultValue);
void LabeledEdit_AdjustValue(QLineEdit *AEdit, float Delta, int FracDigitCount, bool bDec,
                                    float MinValue, float MaxValue);
void Label_AdjustValue(QLabel *ALabel, float Delta, int FracDigitCount);
// "%.Nf" with the user's decimal separator (no group separators).
QString FormatValue(float Value, int FracDigitCount);
// Reads a number written with the user's decimal separator (or a full stop).
bool TryReadValue(const QString &AText, float &AValue);

// --- other controls
// AText at the caret, in place of the selection when there is one; the caret after it.
void Edit_InsertText(QLineEdit *AEdit, const QString &AText);
QString Memo_GetSelectionText(QPlainTextEdit *AMemo);
QString ListBox_GetText(QListWidget *AListBox);
// Lets the list scroll sideways to its widest item; returns that width plus 2 pixels.
int ListBox_AddHorzScrollBar(QListWidget *AListBox);
void LockControl(QWidget *AControl, bool bLock);
// A tool button with a menu: shows the menu below its bottom-left corner.
void PopupMenu_SpeedButton(QObject *Sender);
// An edit that carries a menu in its property "PopupMenu": shows it at the bottom-right corner.
void PopupMenu_ButtonedEdit(QObject *Sender);

// --- menus. An item's tag is QAction::data() (an int); "---" makes a separator.
QAction *AddMenuItem(QMenu *Dest, const QString &ACaption, const TQvMenuClick &AOnClick, int ATag);
QAction *AddMenuItem_Seperator(QMenu *Dest);
// A new item (parent AParent) with the old item's caption, shortcut, check and enabled
// states, click handler, help context, name and tag; not its sub-items.
QAction *CloneMenuItem(const QAction *AOldItem, QObject *AParent = nullptr);
void AddMenu_MenuToMenu(QMenu *Dest, const QMenu *Src);
void AddMenu_MenuToMenuItem(QAction *Dest, const QMenu *Src);
void AddMenu_MenuItemToMenu(QMenu *Dest, const QAction *Src);
// New popup menus without a parent; the caller deletes them. Null for a null list
// (CreateMenuFromStrings) or an empty one (CreateMenuFromStringArray).
QMenu *CreateMenuFromStrings(const QStringList *CaptionStrings, const TQvMenuClick &AOnClick);
QMenu *CreateMenuFromStringArray(const QStringList &CaptionStrings, const TQvMenuClick &AOnClick);
QMenu *CreatePopupMenuFromMenuSubItems(const QAction *Src);
// The click handler and help context that the menu functions keep on an item.
TQvMenuClick MenuItem_GetOnClick(const QAction *AItem);
int MenuItem_GetHelpContext(const QAction *AItem);
void MenuItem_SetHelpContext(QAction *AItem, int AHelpContext);

// --- canvas drawing in device pixels (the painter's transform is ignored)
void Canvas_FillRect(QPainter *ACanvas, const TRect &ARect, TColor AColor);
void Canvas_Clear(QPainter *ACanvas, TColor AColor);
void Canvas_DrawRect(QPainter *ACanvas, const TRect &ARect, TColor AColor);
void Canvas_DrawDashedRect(QPainter *ACanvas, const TRect &ARect, TColor AColor);
void Canvas_DrawLine(QPainter *ACanvas, TColor AColor, const TPoint &Pt1, const TPoint &Pt2);
void Canvas_DrawDashLine(QPainter *ACanvas, TColor AColor, const TPoint &Pt1, const TPoint &Pt2);

// --- form images
QImage CopyFormImage2(QWidget *AForm);
bool CopyFormImageToBmpFile(QWidget *AForm, const QString &ABmpFile);

} // namespace TQvMyUtilsVCL
