#pragma once
// Version 1 of the system's own log form: two halves of ten legs each (21 waypoints a page), each with a header
// line (departure, base factor, destination, destination altitude), weather blocks, seven radio zones and the
// waypoint lines with their comments; the right half adds the fuel block. Lines 0-10 print in the left half and
// 10-20 in the right half, line 10 in both.
//
// Version 2 (MyFormLayoutVKSv2) is this form with its lines twice as tall, five more legs per half and a notes
// area per half: it is built by the same code over its own line geometry, with its own frames, totals and notes.
#include "MyFormLayoutVKS.h"

class MyFormLayoutVKSv1 : public MyFormLayoutVKS {
public:
    static const MyFormLayoutVKSv1& sharedInstance() { return makeSharedInstance<MyFormLayoutVKSv1>(); }

    // Both versions' columns: A-K the left half, L a narrow gap, M-W the right half; I and U are elastic.
    //                                              A   B   C   D   E   F   G   H    I   J   K  L
    static constexpr int32_t vksColumnSizes[] = {40, 28, 28, 28, 30, 50, 46, 46, -39, 28, 28, 5,
                                                 //  M   N   O   P   Q   R   S   T    U   V   W
                                                 40, 28, 28, 28, 30, 50, 42, 46, -39, 28, 28, 0};

protected:
    // Where the waypoint lines lie. Line k covers the rows lineTop(k) to lineBottom(k), and the leg that leaves it
    // the same number of rows one row lower, so that in a two-row geometry each leg straddles two lines.
    struct Lines {
        int32_t boundaryLine; // printed at the foot of the left half and at the head of the right half
        int32_t firstRow; // the top row of line 0
        int32_t rowsPerLine;
        int32_t legTitleRow;
        int32_t lastLogRow; // the bottom of the log frames, down to which comments may grow
        int32_t footRow;
        MyColumns leftDate, rightDate;
        const QString* boundaryName; // the name of the right half's first name field
    };

    MyFormLayoutVKSv1(const MyFormIdentity& identity, const Lines& lines);

    int32_t lineTop(int32_t line) const { return _lines.firstRow + 2 * line; }
    int32_t lineBottom(int32_t line) const { return lineTop(line) + _lines.rowsPerLine - 1; }
    int32_t legTop(int32_t line) const { return lineTop(line) + 1; }
    int32_t legBottom(int32_t line) const { return lineBottom(line) + 1; }
    const Lines& lines() const { return _lines; }

    // The frames around the log lines, their comments and the foot.
    virtual void constructLogFrameBoxItems();
    // The titles of the totals at the foot of each half.
    virtual void constructTotalLabelItems();
    void constructCommentTextAreaItems();
    void constructTextAreaItems() override;

private:
    friend class MyFormLayout;
    MyFormLayoutVKSv1();

    void constructBoxItems() override;
    void constructLabelItems() override;
    void constructFieldItems() override;
    void constructNextTagDictionary() override;

    Lines _lines;
};
