#pragma once
// What a compiled score model holds, as the JSON object kv-model-dump prints (the fields
// are listed at the top of KvModelDump.cpp). Shared by the tool and the tests that compare
// a part of it with reviewed files.
#include <QJsonObject>

class TVyx4SimpleBuffer;

QJsonObject KvModelDump(TVyx4SimpleBuffer &AModel);
