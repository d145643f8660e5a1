#pragma once
// A variant of the aero club's log form: each line has a radio comment and a navigation comment side by side in
// place of the one comment, on slightly narrower comment columns, and the form has no title.
#include "MyFormLayoutKLV.h"

class MyFormLayoutPWX : public MyFormLayoutKLV {
public:
    static const MyFormLayoutPWX& sharedInstance() { return makeSharedInstance<MyFormLayoutPWX>(); }

private:
    friend class MyFormLayout;
    MyFormLayoutPWX();

    void constructLogBoxItems() override;
    void constructTitleLabelItems() override {}
    void constructCommentTitleLabelItems() override;
    void constructCommentTextAreaItems(int32_t firstLine) override;
};
