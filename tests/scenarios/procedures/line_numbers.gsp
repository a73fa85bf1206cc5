[Start]

// a comment line counts

   NOSUCH
