/*
 * Measures and places children in equal cells, whatever sizes the children ask for. The horizontal
 * measurement comes first, because the base call in it precedes every use of the child list. The
 * vertical one may read the group's own width to count columns, so that width must be set before
 * it. Placing follows the same order: the horizontal pass only sizes the children, and the
 * vertical pass positions them on both axes, once width and height are both known.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <climits>

namespace engine {

// Like the other setters here, reports a change even when the value is the same.
void GridLayoutGroup::SetStartCorner(Corner corner) {
    startCorner_ = corner;
    Changed();
}

void GridLayoutGroup::SetStartAxis(StartAxis axis) {
    startAxis_ = axis;
    Changed();
}

void GridLayoutGroup::SetCellSize(Vector2 size) {
    cellSize_ = size;
    Changed();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    spacing_ = spacing;
    Changed();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    constraint_ = constraint;
    Changed();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // The count is used as a divisor below, so it must not reach zero.
    constraintCount_ = count < 1 ? 1 : count;
    Changed();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up to whole columns. The small subtraction keeps float error from adding a column
        // to an exact division: 6 children in 3 rows give 2, while 7 give 3.
        minColumns = preferredColumns =
            Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f);
    } else {
        minColumns = 1;
        // Prefers a grid close to a square: 10 children have a root of about 3.16, so 4 columns.
        preferredColumns = Mathf::CeilToInt(Mathf::Sqrt(static_cast<float>(count)));
    }
    float h = static_cast<float>(padding().horizontal());
    // Each column is counted with a gap, then the gap after the last is taken off: 3 columns of
    // 100 with spacing 10 give 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(h + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          h + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        float width = rectTransform()->rect().width;
        // n cells have n - 1 gaps, so one spacing is added before dividing: a width of 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3 columns, where 320 / 110 would give 2.
        // The 0.001 absorbs float error.
        int cellCountX = Mathf::Max(
            1, Mathf::FloorToInt((width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                                 (cellSize_.x + spacing_.x)));
        minRows = Mathf::CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountX));
    }
    float minSpace = static_cast<float>(padding().vertical()) +
                     (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes only; the positions of both axes are set with the vertical axis.
        for (RectTransform* child : rectChildren_)
            child->SetDrivenPlacement(Vector2::up(), Vector2::up(), cellSize_, child->anchoredPosition());
        return;
    }
    Rect r = rectTransform()->rect();
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Integer division rounded up: 7 children in 3 columns take 2 full rows and a third for
        // the rest.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that do not advance fit in any number, and dividing by a zero step is avoided. The
        // child count caps this value below.
        if (cellSize_.x + spacing_.x <= 0.0f)
            cellCountX = INT_MAX;
        else
            cellCountX =
                Mathf::Max(1, Mathf::FloorToInt((r.width - static_cast<float>(padding().horizontal()) +
                                                 spacing_.x + 0.001f) /
                                                (cellSize_.x + spacing_.x)));
        if (cellSize_.y + spacing_.y <= 0.0f)
            cellCountY = INT_MAX;
        else
            cellCountY =
                Mathf::Max(1, Mathf::FloorToInt((r.height - static_cast<float>(padding().vertical()) +
                                                 spacing_.y + 0.001f) /
                                                (cellSize_.y + spacing_.y)));
    }
    // Splits the corner's enum value into two bits: odd values are the right side, values from 2
    // up the lower side.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the columns in use, so alignment works on the filled block: 2 children in a
        // row with room for 5 give 2.
        actualX = Mathf::Clamp(cellCountX, 1, Mathf::Max(count, 1));
        actualY = Mathf::Clamp(cellCountY, 1,
                               Mathf::Max(1, Mathf::CeilToInt(static_cast<float>(count) /
                                                              static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = Mathf::Clamp(cellCountY, 1, Mathf::Max(count, 1));
        actualX = Mathf::Clamp(cellCountX, 1,
                               Mathf::Max(1, Mathf::CeilToInt(static_cast<float>(count) /
                                                              static_cast<float>(cellsPerMainAxis))));
    }
    Vector2 required(
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis_ == StartAxis::Horizontal) {
            // With 3 cells to a row, child 5 lands in column 2 of row 1, counting from zero.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the index for a right-hand start: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px),
                          cellSize_.x, 1.0f);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py),
                          cellSize_.y, 1.0f);
    }
}

}  // namespace engine
