#pragma once

#include <QWidget>

namespace glyphscope {

class HoverLabel;

// The task links under the search settings: "View filtered fonts" (`lbviewall`), "Save filtered
// fonts" (`lbsavetofile`) and the task bar `xppreview` ("Preview"), whose items "Copy selected
// font(s)" and "View font" stay hidden so that only its header shows.
class RunTaskLinks : public QWidget {
    Q_OBJECT
public:
    explicit RunTaskLinks(QWidget* parent = nullptr);

    HoverLabel* lbviewall;
    HoverLabel* lbsavetofile;
    QWidget* xppreview;
    HoverLabel* xppreviewHeader;
    HoverLabel* copyFontsItem; // xppreview item 0
    HoverLabel* viewFontItem;  // xppreview item 1
};

} // namespace glyphscope
