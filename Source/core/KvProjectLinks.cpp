#include "core/KvProjectLinks.h"

const TKvProjectLinks &KvProjectLinks()
{
    // The release fills in the addresses as the project publishes them.
    static const TKvProjectLinks links{{
        {QStringLiteral("主页："), QString()},
        {QStringLiteral("问题反馈："), QString()},
        {QStringLiteral("源代码："), QString()},
        {QStringLiteral("帮助："), QString()},
        {QStringLiteral("电子邮件："), QString()},
    }};
    return links;
}
