// The start-up state of the whole engine: the process-wide records of the core in their
// order, then those the score model and its editing units keep. The program's start and
// the tests' fixture both call it.
#pragma once

// The core's records (KvResetProcessState), then no typed-note run and no published
// rhythm-pattern catalogue (neither exists without a score model), and no remembered
// highlight and no remembered caret column.
void KvResetEngineState();
