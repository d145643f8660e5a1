#pragma once
// What a path pop-up asks of its owner: the open panel to run, which files it lists, whether it takes what was
// chosen, and the news of a new path.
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
    // Whether the path chosen in the open panel is taken; a refused one leaves the path as it was, and the owner
    // tells the user why. Every path is taken unless the owner says otherwise.
    virtual bool pathPopUpButtonShouldTakePath(MyPathPopUpButtonController* /*controller*/, const QString& /*path*/)
    {
        return true;
    }
    // The user changed the path; read it with controller->path().
    virtual void pathPopUpButtonDidUpdatePath(MyPathPopUpButtonController* controller) = 0;
};
