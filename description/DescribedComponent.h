#pragma once
// Public header of the board makers' kit.
//
// A component whose values must fit together, or fit the components they name. The
// loader calls CheckDescription() once every component exists and every reference is
// resolved, before the form's creation event; a value that cannot work throws
// EPropertyError naming the property to blame, and the loader adds where it stands.

class DescribedComponent {
public:
    virtual ~DescribedComponent() = default;
    virtual void CheckDescription() const = 0;
};
