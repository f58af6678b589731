/*
 * Collects the unreadable folders through note and renders them as one message. Only the first
 * kNamed are kept by name, while count goes on counting every folder.
 */
#include "engine/common/UnreadableFolders.h"

#include "engine/common/Messages.h"

namespace glyphscope {

void UnreadableFolders::note(std::string folder) {
    // Trims a single trailing slash but spares "/" itself.
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (names.size() < kNamed)
        names.push_back(std::move(folder));
    ++count;
}

std::string UnreadableFolders::text() const {
    std::string listed;
    for (std::size_t i = 0; i < names.size(); ++i)
        listed += (i ? ", " : "") + names[i];
    // Example: with 12 noted and 10 named, 2 go into the MoreNotNamed wording.
    const int unnamed = count - int(names.size());
    if (unnamed > 0)
        listed = formatMessage(MessageId::MoreNotNamed, {listed, std::to_string(unnamed)});
    return count == 1
               ? formatMessage(MessageId::FolderUnreadableNamed, {listed})
               : formatMessage(MessageId::FoldersUnreadableNamed, {std::to_string(count), listed});
}

} // namespace glyphscope
