// Tests are held to it too.
TEST(Widget, Says) { conn.standard_out = &out; }
