// The report of a command whose member is not built yet. Such a member answers false
// (nothing done) and names itself here: the program stays silent, and tests record the
// names to see that a key, menu item or button reached the member it should.
#pragma once

#include <QString>

#include <functional>

using KvNotBuiltRecorder = std::function<void(const QString &AMemberName)>;

// AMemberName: the member's name as the class and member ("TFormVyx4Main_Keys::...").
void KvReportNotBuilt(const QString &AMemberName);

// A test installs a recorder; an empty one makes the reports silent again.
void KvSetNotBuiltRecorder(KvNotBuiltRecorder ARecorder);
