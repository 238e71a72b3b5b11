// TQvMyUtilsVCL: helpers over controls, menus, canvases and memory streams.
//
// Setting a control's value from code must not look like the user editing it, so the
// *_Set* functions block the control's signals while they set the value; the
// connections stay in place. The memory-stream string format (a 32-bit little-endian
// count of UTF-16 code units, then the code units) is used by the internal clipboard
// records.
//
// Everything except the memory streams needs widgets and is defined in the widget
// helpers library (kv_core_widgets).
#pragma once

#include "platform/gp/GpTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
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

// A growable block of bytes with a read/write position (the class library's memory stream).
class TMemoryStream
{
public:
    // Writes ACount bytes at the position (growing the stream) and advances it.
    void Write(const void *ABuffer, int64_t ACount);
    // Reads up to ACount bytes at the position; returns how many were read.
    int64_t Read(void *ABuffer, int64_t ACount);

    int64_t Position() const { return FPosition; }
    void SetPosition(int64_t APosition);
    int64_t Size() const { return FData.size(); }
    const uint8_t *Memory() const { return reinterpret_cast<const uint8_t *>(FData.constData()); }
    const QByteArray &Bytes() const { return FData; }
    void LoadFromBytes(const QByteArray &ABytes);
    void Clear();

private:
    QByteArray FData;
    int64_t FPosition = 0;
};

// A menu item's click handler; Sender is the item clicked.
using TQvMenuClick = std::function<void(QAction *Sender)>;

struct TQvMyUtilsVCL
{
    // --- values without firing the control's handlers (nothing for a null control)
    static void LabeledEdit_SetText(QLineEdit *AEdit, const QString &Value);
    static void LabeledEdit_SetValue(QLineEdit *AEdit, float Value, int FracDigitCount);
    static void ButtonedEdit_SetText(QLineEdit *AEdit, const QString &Value);
    static void Memo_SetText(QPlainTextEdit *AMemo, const QString &Value);
    static void Memo_SetText(QTextEdit *AMemo, const QString &Value);
    static void PageControl_SetActiveIndex(QTabWidget *APageControl, int AActivePageIndex);
    static void RadioButton_SetChecked(QAbstractButton *AButton, bool Value);
    // The button with id Value is checked; any other value unchecks them all.
    static void RadioGroup_SetItemIndex(QButtonGroup *AGroup, int Value);
    static void CheckBox_SetChecked(QAbstractButton *ACheckBox, bool Value);
    static void ComboBox_SetItemIndex(QComboBox *AComboBox, int Value);
    static void ComboBox_SetText(QComboBox *AComboBox, const QString &Value);
    static void SpinEdit_SetValue(QSpinBox *ASpinEdit, int Value);
    static void Trackbar_SetPos(QAbstractSlider *ATrackbar, int APos);
    static void Label_SetText(QLabel *ALabel, const QString &Value);
    static void Label_SetValue(QLabel *ALabel, float Value, int FracDigitCount);

    // --- numbers in controls, with the user's decimal separator
    static float LabeledEdit_GetValue_Single(QLineEdit *AEdit, float DefaultValue);
    static float Label_GetValue_Single(QLabel *ALabel, float DefaultValue);
    static void LabeledEdit_AdjustValue(QLineEdit *AEdit, float Delta, int FracDigitCount, bool bDec,
                                        float MinValue, float MaxValue);
    static void Label_AdjustValue(QLabel *ALabel, float Delta, int FracDigitCount);
    // "%.Nf" with the user's decimal separator (no group separators).
    static QString FormatValue(float Value, int FracDigitCount);
    // Reads a number written with the user's decimal separator (or a full stop).
    static bool TryReadValue(const QString &AText, float &AValue);

    // --- other controls
    static void Edit_InsertText(QLineEdit *AEdit, const QString &AText);
    static QString Memo_GetSelectionText(QPlainTextEdit *AMemo);
    static QString ListBox_GetText(QListWidget *AListBox);
    // Lets the list scroll sideways to its widest item; returns that width plus 2 pixels.
    static int ListBox_AddHorzScrollBar(QListWidget *AListBox);
    static void LockControl(QWidget *AControl, bool bLock);
    // A tool button with a menu: shows the menu below its bottom-left corner.
    static void PopupMenu_SpeedButton(QObject *Sender);
    // An edit that carries a menu in its property "PopupMenu": shows it at the bottom-right corner.
    static void PopupMenu_ButtonedEdit(QObject *Sender);

    // --- menus. An item's tag is QAction::data() (an int); "---" makes a separator.
    static QAction *AddMenuItem(QMenu *Dest, const QString &ACaption, const TQvMenuClick &AOnClick, int ATag);
    static QAction *AddMenuItem_Seperator(QMenu *Dest);
    // A new item (parent AParent) with the old item's caption, shortcut, check and enabled
    // states, click handler, help context, name and tag; not its sub-items.
    static QAction *CloneMenuItem(const QAction *AOldItem, QObject *AParent = nullptr);
    static void AddMenu_MenuToMenu(QMenu *Dest, const QMenu *Src);
    static void AddMenu_MenuToMenuItem(QAction *Dest, const QMenu *Src);
    static void AddMenu_MenuItemToMenu(QMenu *Dest, const QAction *Src);
    // New popup menus without a parent; the caller deletes them. Null for a null list
    // (CreateMenuFromStrings) or an empty one (CreateMenuFromStringArray).
    static QMenu *CreateMenuFromStrings(const QStringList *CaptionStrings, const TQvMenuClick &AOnClick);
    static QMenu *CreateMenuFromStringArray(const QStringList &CaptionStrings, const TQvMenuClick &AOnClick);
    static QMenu *CreatePopupMenuFromMenuSubItems(const QAction *Src);
    // The click handler and help context that the menu functions keep on an item.
    static TQvMenuClick MenuItem_GetOnClick(const QAction *AItem);
    static int MenuItem_GetHelpContext(const QAction *AItem);
    static void MenuItem_SetHelpContext(QAction *AItem, int AHelpContext);

    // --- canvas drawing in device pixels (the painter's transform is ignored)
    static void Canvas_FillRect(QPainter *ACanvas, const TRect &ARect, TColor AColor);
    static void Canvas_Clear(QPainter *ACanvas, TColor AColor);
    static void Canvas_DrawRect(QPainter *ACanvas, const TRect &ARect, TColor AColor);
    static void Canvas_DrawDashedRect(QPainter *ACanvas, const TRect &ARect, TColor AColor);
    static void Canvas_DrawLine(QPainter *ACanvas, TColor AColor, const TPoint &Pt1, const TPoint &Pt2);
    static void Canvas_DrawDashLine(QPainter *ACanvas, TColor AColor, const TPoint &Pt1, const TPoint &Pt2);

    // --- memory streams (engine)
    static void MemoryStream_WriteString(TMemoryStream *AMemoryStream, const QString &AStr);
    // Reads one string at APointer, never past AEnd, and advances APointer past it.
    // False (APointer unchanged, AStr empty) for a null pointer, a negative count or a
    // string that does not fit before AEnd.
    static bool MemoryStream_ReadString(const uint8_t *&APointer, const uint8_t *AEnd, QString &AStr);
    // The same at the stream's position, which moves past the string.
    static bool MemoryStream_ReadString(TMemoryStream &AMemoryStream, QString &AStr);

    // --- form images
    static QImage CopyFormImage2(QWidget *AForm);
    static bool CopyFormImageToBmpFile(QWidget *AForm, const QString &ABmpFile);
};
