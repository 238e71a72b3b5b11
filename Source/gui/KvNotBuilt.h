// The report of a command that is not built: every key, menu item and button either does
// what its label says or tells the user why it cannot. Such a command calls this, answers
// false and changes nothing; the user reads a message naming the command. The tests'
// main installs a guard that fails the running test on every report the test did not
// declare it expects (KvExpectNotBuilt).
#pragma once

#include <QString>

#include <functional>

using KvNotBuiltRecorder = std::function<void(const QString &ACommandName)>;

// ACommandName: the command as the user knows it (its caption, or its member's name).
void KvReportNotBuilt(const QString &ACommandName);

// A recorder also hears every report (a test that expects one checks the name); an empty
// one hears nothing. The message is shown either way.
void KvSetNotBuiltRecorder(KvNotBuiltRecorder ARecorder);

// The message shown for a command that is not built.
QString KvNotBuiltMessage(const QString &ACommandName);

// The guard that hears every report no KvExpectNotBuilt covers; empty: none.
void KvSetNotBuiltGuard(KvNotBuiltRecorder AGuard);

// While one lives, reports are expected: the guard does not hear them.
class KvExpectNotBuilt
{
public:
    KvExpectNotBuilt();
    ~KvExpectNotBuilt();
    KvExpectNotBuilt(const KvExpectNotBuilt &) = delete;
    KvExpectNotBuilt &operator=(const KvExpectNotBuilt &) = delete;
};
