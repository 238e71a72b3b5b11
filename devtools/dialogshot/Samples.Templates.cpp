// The two template dialogs (the list is whatever the template folder holds).
#include "KvDialogShot.h"

#include "tools/files/frmVyx5SaveAsTemplate.h"
#include "tools/files/frmVyx5SelectTemplate.h"

#include <QLineEdit>

KV_DIALOGSHOT_SAMPLE(SaveAsTemplate, "TVyx5FormSaveAsTemplate", "saving the document as a template")
{
    auto form = std::make_unique<TVyx5FormSaveAsTemplate>();
    form->edtFileName->setText(QStringLiteral("三声部合唱"));
    return form;
}

KV_DIALOGSHOT_SAMPLE(SelectTemplate, "TVyx5FormSelectTemplate", "picking a template")
{
    return std::make_unique<TVyx5FormSelectTemplate>();
}
