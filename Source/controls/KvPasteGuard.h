// The paste guard of every text control of the program. The toolkit's rich and plain text
// controls read the first format of the clipboard's data without asking whether there is
// one, so a paste while nothing owns the system clipboard (its data holds no format) ends
// the program. Here a paste whose source holds no text is refused before it reaches the
// control: the key (Ctrl+V, Shift+Insert, the paste key) and the middle click of the
// selection paste do nothing then.
#pragma once

class QCoreApplication;
class QMimeData;

// Whether a paste from ASource can put text into a plain-text control: a source, with a
// format, holding text.
bool KvPasteGuard_SourceHasText(const QMimeData *ASource);

// Installs the guard on the application once: every editable text control of every
// window and dialog is guarded from then on, whatever window it sits in.
void KvPasteGuard_Install(QCoreApplication &AApp);
