// The project's own addresses, in one table: the contact window and the help menu's web
// items read them from here. An empty address is one the project does not have (yet);
// whoever shows the table says so instead of offering a dead link.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

enum TKvProjectLinkKind : uint8_t { plkHomePage, plkIssues, plkSourceCode, plkHelp, plkEMail };
constexpr int KvProjectLinkCount = 5;

struct TKvProjectLink
{
    QString Caption; // "主页：" ...
    QString Address; // a URL, or "mailto:" and the address; empty when there is none
};

using TKvProjectLinks = std::array<TKvProjectLink, KvProjectLinkCount>;

const TKvProjectLinks &KvProjectLinks();
