#pragma once
// An aero club's log form: two identical halves of seven legs each (15 waypoints a page) with grey titles,
// weather blocks of eight lines, take-off and landing times, one base factor per half, and for each leg its
// altitude, heading, distance, time and safety altitude; a checklist line runs across the foot of each half.
// Each half is built by the same code: once for the left half (lines 0-7), once shifted by 13 columns and 7 lines
// for the right half (lines 7-14), so every list holds all left-half items before the right-half ones.
//
// MyFormLayoutPWX is this form with a radio and a navigation comment per line in place of the one comment.
#include "MyFormLayoutModel.h"

class MyFormLayoutKLV : public MyFormLayoutModel {
public:
    static const MyFormLayoutKLV& sharedInstance() { return makeSharedInstance<MyFormLayoutKLV>(); }

protected:
    static constexpr int8_t rightHalfColumnShift = 13;
    static constexpr int32_t rightHalfLineShift = 7;

    explicit MyFormLayoutKLV(const MyFormIdentity& identity);
    // The rows, which the variant shares.
    static const int32_t* rowSizeTable();
    // The titles' text: dark grey, bold unless said otherwise.
    static MyTextAttr greyText(int pointSize, bool isBold = true);

    // Parts of one half, with the left half's columns; firstLine is the half's first line (0 or 7).
    // The frames of the log and of the comments, and the foot.
    virtual void constructLogBoxItems();
    // The form's title above the times.
    virtual void constructTitleLabelItems();
    // The titles of the comment columns.
    virtual void constructCommentTitleLabelItems() {}
    virtual void constructCommentTextAreaItems(int32_t firstLine);

    // The frames of the leg titles and the times to write in, line by line, and the titles of the totals.
    void constructLineBoxItems();
    // The checklist and the foot.
    void constructFootBoxItems();

private:
    friend class MyFormLayout;
    MyFormLayoutKLV();

    void constructBoxItems() final;
    void constructLabelItems() final;
    void constructFieldItems() final;
    void constructTextAreaItems() final;
    void constructNextTagDictionary() final;

    void constructBoxItems(bool isLeft);
    void constructLabelItems(bool isLeft);
    void constructFieldItems(bool isLeft);
    void constructTextAreaItems(bool isLeft);
    // Starts the items of one half: shifts the columns of the right half and answers the half's first line.
    int32_t beginHalf(bool isLeft);
    // Ends them: later items are not shifted.
    void endHalf();
};
