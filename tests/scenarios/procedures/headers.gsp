[First]
MESSAGE "an unclosed bracket is an ordinary line of this procedure"
[Unclosed
[Start]
Dup
Spaced Name
Indented
Empty
Commented
[dup]
MESSAGE "earlier dup must not run"
[DUP]
MESSAGE "the later of two headers that differ in case runs"
[Spaced Name]
MESSAGE "a name with an inner blank"
   [Indented]
MESSAGE "a header indented with blanks is a header"
[Empty]
[Commented]// a comment straight after the bracket keeps the header
MESSAGE "Commented runs"
[NotAHeader] // a blank before the comment makes this an ordinary line
MESSAGE "not reached"
	[Tabbed]
MESSAGE "not reached"
[AutoCreate]
Tabbed
