#pragma once
// The tour's stops of a device shared by several children: the choosing
// screen with two and three children, a child's home among them, and the
// parents' screens for the family and the copy of a child's progress.
class Main;

namespace Tour {

// The demo child with a brother (two) and a sister too (three), each dressed
// in a colour of their own; the demo child is the one on show afterwards.
void children_screen(Main& m, int children);
void home_among_children(Main& m);
void parents_of_children(Main& m);
void new_child(Main& m);
void remove_child(Main& m);
// The question before a copy of the demo child's progress is restored.
void restore_copy(Main& m);

} // namespace Tour
