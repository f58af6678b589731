#include "engine/common/UnreadableFolders.h"

#include "engine/common/Messages.h"

namespace glyphscope {

void UnreadableFolders::note(std::string folder) {
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (names.size() < kNamedUnreadableFolders)
        names.push_back(std::move(folder));
    ++count;
}

std::string unreadableFoldersText(int count, const std::vector<std::string>& names) {
    std::string named;
    for (std::size_t i = 0; i < names.size(); ++i)
        named += (i ? ", " : "") + names[i];
    const int unnamed = count - int(names.size());
    if (unnamed > 0)
        named = formatMessage(MessageId::MoreNotNamed, {named, std::to_string(unnamed)});
    return count == 1
               ? formatMessage(MessageId::FolderUnreadableNamed, {named})
               : formatMessage(MessageId::FoldersUnreadableNamed, {std::to_string(count), named});
}

} // namespace glyphscope
