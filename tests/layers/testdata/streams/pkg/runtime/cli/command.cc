// The command framework may not give a command the process's streams when none is set: it
// writes to the streams its tree is given.
std::ostream& Command::OutOrStdout() const { return std::cout; }
std::ostream& Command::TreeOut() const { return root->tree_out_ != nullptr ? *root->tree_out_ : Nowhere(); }
