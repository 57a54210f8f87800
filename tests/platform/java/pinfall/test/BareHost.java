package pinfall.test;

/** A host activity that offers none of the methods the game calls and no way to message it. */
public class BareHost {}
