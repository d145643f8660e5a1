#pragma once
// What a path pop-up asks of its owner: the open panel to run, which files it lists, and the news of a new path.
struct MyOpenPanel;
class MyPathPopUpButtonController;
class QString;

class MyPathPopUpButtonDelegate {
public:
    virtual ~MyPathPopUpButtonDelegate() = default;

    // Whether the open panel lists the item.
    virtual bool pathPopUpButtonShouldShowFilename(MyPathPopUpButtonController* controller,
                                                   const QString& filename) = 0;
    // The panel to run when the user asks to choose.
    virtual MyOpenPanel pathPopUpButtonNeedsOpenPanel(MyPathPopUpButtonController* controller) = 0;
    // The user changed the path; read it with controller->path().
    virtual void pathPopUpButtonDidUpdatePath(MyPathPopUpButtonController* controller) = 0;
};
