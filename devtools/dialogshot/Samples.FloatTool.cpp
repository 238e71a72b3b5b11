// The floating tool window on each of its pages.
#include "KvDialogShot.h"

#include "tools/windows/DataModule_ImageList.h"
#include "tools/windows/frmVyx4FloatTool.h"

#include <QApplication>
#include <QTabWidget>

namespace {

// Shows the floating tool window, one page to a sample. FloatToolSample_Make sees to it that the
// image list module exists before the form is built, then selects the page by its index (0
// standard, 1 extend, 2 page, 3 layout) and on request expands the panel of external characters.
// The samples differ only in these two arguments.
std::unique_ptr<QWidget> FloatToolSample_Make(int APage, bool bExternals)
{
    // A new module gets the application object as its parent, so Qt deletes it and no code here
    // has to.
    if (!DataModule_ImageList())
        new TDataModule_ImageList(qApp);
    auto form = std::make_unique<TVyx4FormFloatTool>();
    form->PageControlEditMode->setCurrentIndex(APage);
    if (bExternals)
        form->CategoryPanelExtend_Externals->Expand();
    return form;
}

} // namespace

KV_DIALOGSHOT_SAMPLE(FloatToolStandard, "TVyx4FormFloatTool", "the floating tool window, standard page")
{
    return FloatToolSample_Make(0, false);
}

KV_DIALOGSHOT_SAMPLE(FloatToolExtend, "TVyx4FormFloatTool.Extend",
                     "the extend page: core extend symbols and the move buttons")
{
    return FloatToolSample_Make(1, false);
}

KV_DIALOGSHOT_SAMPLE(FloatToolExtendExternal, "TVyx4FormFloatTool.ExtendExternal",
                     "the extend page with the special-text characters open")
{
    return FloatToolSample_Make(1, true);
}

KV_DIALOGSHOT_SAMPLE(FloatToolPage, "TVyx4FormFloatTool.Page", "the page page: moves of a page symbol")
{
    return FloatToolSample_Make(2, false);
}

KV_DIALOGSHOT_SAMPLE(FloatToolLayout, "TVyx4FormFloatTool.Layout", "the layout page: moves and sizes")
{
    return FloatToolSample_Make(3, false);
}
