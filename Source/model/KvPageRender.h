// A page of a compiled score drawn as the printer draws it, for the picture tools
// (kv-render) and the help documents' pictures (kv-helpdoc).
#pragma once

#include <QImage>

#include <cstdint>

class TVyx4SimpleBuffer;

// Readies the process for drawing pages as on paper: no view aid reaches the page unless
// bAids asks for the score view's aids at their default settings, and the symbols measure
// their texts as the score view does (millimetres at scale 1).
void KvPageRender_Prepare(bool bAids);

// Page APage (from 0) on white at ADpi dots per inch, the size of the paper the document's
// options set. With bAids the view aids drawn over it (the model's rules check must have
// run). A null image when it cannot be made.
QImage KvPageRender_Page(TVyx4SimpleBuffer &AModel, int32_t APage, float ADpi, bool bAids);
