#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner.
// The number of columns comes from the constraint: fixed, derived from a fixed row count, or as
// many as fit the width.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner);
    StartAxis startAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis axis);
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint);
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

  private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
